#include "console/key_decoder.h"

namespace mk {

namespace {
constexpr unsigned char kEsc = 0x1B;
bool isFinal(unsigned char b) { return b >= 0x40 && b <= 0x7E; }
bool isParameter(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool isIntermediate(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
}  // namespace

void KeyDecoder::feed(std::string_view bytes, double now) {
  // A sequence that sat unfinished for too long was not a sequence: the
  // player pressed Esc, and these bytes are keys of their own.
  idle(now);
  for (char c : bytes) byte(static_cast<unsigned char>(c), now);
}

void KeyDecoder::idle(double now) {
  if (state_ != State::kGround && now >= started_ + kEscapeWait) settle();
}

std::optional<double> KeyDecoder::settleTime() const {
  if (state_ == State::kGround) return std::nullopt;
  return started_ + kEscapeWait;
}

std::optional<Key> KeyDecoder::take() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::settle() {
  emit(state_ == State::kEscape ? Key::kEscape : Key::kOther);
  state_ = State::kGround;
}

void KeyDecoder::byte(unsigned char b, double now) {
  // Every byte of a sequence restarts its wait, so a sequence that comes in
  // pieces over a slow line still decodes as one key.
  const State was = state_;
  started_ = now;
  switch (was) {
    case State::kGround:
      ground(b, now);
      return;

    case State::kEscape:
      if (b == '[') {
        state_ = State::kCsi;
        params_.clear();
        paramsCut_ = false;
      } else if (b == 'O') {
        state_ = State::kSs3;
        params_.clear();
        paramsCut_ = false;
      } else if (b == kEsc) {
        emit(Key::kEscape);  // Esc pressed twice; the second one waits on
      } else if (b >= 0x20 && b < 0x7F) {
        emit(Key::kOther);  // Alt with a key
        state_ = State::kGround;
      } else {
        emit(Key::kEscape);
        state_ = State::kGround;
        ground(b, now);
      }
      return;

    case State::kCsi:
    case State::kSs3:
      if (was == State::kCsi && b == '[' && params_.empty() && !paramsCut_) {
        state_ = State::kCsiBracket;  // ESC [ [ A: a function key on the Linux console
      } else if (isParameter(b)) {
        if (params_.size() < 8) {
          params_ += static_cast<char>(b);
        } else {
          paramsCut_ = true;
        }
      } else if (isIntermediate(b)) {
        paramsCut_ = true;  // no key of ours has these
      } else if (isFinal(b)) {
        csiFinal(b);
        state_ = State::kGround;
      } else {
        // A control byte or a high byte breaks the sequence off.
        emit(Key::kOther);
        state_ = State::kGround;
        ground(b, now);
      }
      return;

    case State::kCsiBracket:
      state_ = State::kGround;
      emit(Key::kOther);
      if (!isFinal(b)) ground(b, now);
      return;

    case State::kUtf8:
      if (b < lowest_ || b > highest_) {
        emit(Key::kOther);  // the character broke off
        state_ = State::kGround;
        ground(b, now);
        return;
      }
      codePoint_ = (codePoint_ << 6) | (b & 0x3F);
      lowest_ = 0x80;
      highest_ = 0xBF;
      if (--needed_ == 0) {
        emit(Key::kChar, codePoint_);
        state_ = State::kGround;
      }
      return;
  }
}

void KeyDecoder::csiFinal(unsigned char final) {
  if (paramsCut_) {
    emit(Key::kOther);
    return;
  }
  const bool plain = params_.empty() || params_ == "1";
  switch (final) {
    case 'A': return emit(plain ? Key::kUp : Key::kOther);
    case 'B': return emit(plain ? Key::kDown : Key::kOther);
    case 'C': return emit(plain ? Key::kRight : Key::kOther);
    case 'D': return emit(plain ? Key::kLeft : Key::kOther);
    case 'H': return emit(plain ? Key::kHome : Key::kOther);
    case 'F': return emit(plain ? Key::kEnd : Key::kOther);
    case '~':
      if (state_ == State::kCsi) {
        if (params_ == "1" || params_ == "7") return emit(Key::kHome);
        if (params_ == "4" || params_ == "8") return emit(Key::kEnd);
        if (params_ == "3") return emit(Key::kDelete);
      }
      return emit(Key::kOther);
    default: return emit(Key::kOther);
  }
}

void KeyDecoder::ground(unsigned char b, double now) {
  const bool pairsWithCr = afterCr_ && now < crTime_ + kEscapeWait;
  afterCr_ = false;
  if (b == '\n' && pairsWithCr) return;  // CR LF is one Enter

  auto startUtf8 = [&](int continuation, char32_t bits, unsigned char lowest, unsigned char highest) {
    state_ = State::kUtf8;
    needed_ = continuation;
    codePoint_ = bits;
    lowest_ = lowest;
    highest_ = highest;
  };

  if (b == kEsc) {
    state_ = State::kEscape;
  } else if (b == '\r') {
    emit(Key::kEnter);
    afterCr_ = true;
    crTime_ = now;
  } else if (b == '\n') {
    emit(Key::kEnter);
  } else if (b == 127 || b == 8) {
    emit(Key::kBackspace);
  } else if (b == '\t') {
    emit(Key::kTab);
  } else if (b < 0x20) {
    emit(Key::kOther);
  } else if (b < 0x80) {
    emit(Key::kChar, b);
  } else if (b >= 0xC2 && b <= 0xDF) {
    startUtf8(1, b & 0x1F, 0x80, 0xBF);
  } else if (b == 0xE0) {
    startUtf8(2, b & 0x0F, 0xA0, 0xBF);  // no overlong forms
  } else if (b == 0xED) {
    startUtf8(2, b & 0x0F, 0x80, 0x9F);  // no surrogates
  } else if (b >= 0xE1 && b <= 0xEF) {
    startUtf8(2, b & 0x0F, 0x80, 0xBF);
  } else if (b == 0xF0) {
    startUtf8(3, b & 0x07, 0x90, 0xBF);
  } else if (b >= 0xF1 && b <= 0xF3) {
    startUtf8(3, b & 0x07, 0x80, 0xBF);
  } else if (b == 0xF4) {
    startUtf8(3, b & 0x07, 0x80, 0x8F);  // nothing past U+10FFFF
  } else {
    emit(Key::kOther);  // a stray continuation byte or one UTF-8 never uses
  }
}

}  // namespace mk
