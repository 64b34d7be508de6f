/*
 * Scripted keys on a virtual clock: nextKey hands out queued keys and moves the clock to each
 * one's time, ensure refills an empty queue from the callback, and nextLine gathers keys up to
 * Enter.
 */
#include "console/test_backend.h"

#include <cmath>

#include "console/utf8.h"

namespace mk {

void VirtualClock::sleepUntil(double t) {
  // Lands just past t, so a deadline of t counts as reached; a clock already past t stays where it
  // is.
  if (now_ <= t) now_ = std::nextafter(t, t + 1.0);
}

ScriptedKeyboard& ScriptedKeyboard::key(Key k, double at) {
  keys_.push_back({k, at});
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::text(std::string_view utf8) {
  for (char32_t ch : decodeUtf8(utf8)) {
    if (ch == U'\r' || ch == U'\n') {
      key(Key{Key::kEnter, 0});
    } else if (ch == U'\t') {
      key(Key{Key::kTab, 0});
    } else {
      key(Key{Key::kChar, ch});
    }
  }
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::line(std::string_view t) {
  if (t == "\r") return key(Key{Key::kEnter, 0});
  text(t);
  return key(Key{Key::kEnter, 0});
}

bool ScriptedKeyboard::ensure() {
  if (keys_.empty() && refill_) {
    // A refill that returns false is dropped, so the input then ends.
    if (!refill_(*this)) refill_ = nullptr;
  }
  return !keys_.empty();
}

std::optional<Key> ScriptedKeyboard::nextKey(std::optional<double> deadline) {
  if (!ensure()) {
    if (deadline) {
      clock_.sleepUntil(*deadline);
      return std::nullopt;
    }
    throw InputClosed{};
  }
  Timed& next = keys_.front();
  // The time is fixed at first look: with the clock at 1000.25 and step 0.7 the key comes at
  // 1000.95, however often it is polled.
  if (next.at < 0) next.at = clock_.now() + step_;
  // The key stays queued; the clock only moves up to the deadline.
  if (deadline && next.at > *deadline) {
    if (clock_.now() < *deadline) clock_.set(*deadline);
    return std::nullopt;
  }
  if (next.at > clock_.now()) clock_.set(next.at);
  const Key k = next.key;
  keys_.pop_front();
  return k;
}

std::string ScriptedKeyboard::nextLine() {
  std::u32string line;
  for (;;) {
    if (!ensure()) {
      // A last line without Enter is still returned.
      if (line.empty()) throw InputClosed{};
      break;
    }
    const std::optional<Key> k = nextKey(std::nullopt);
    if (k->kind == Key::kEnter) break;
    if (k->kind == Key::kChar) line.push_back(k->ch);
  }
  return encodeUtf8(line);
}

std::string TestConsole::screenText() const {
  std::string out;
  for (int r = 1; r <= console.screen().rows(); ++r) {
    out += console.screen().rowText(r);
    out += '\n';
  }
  return out;
}

}  // namespace mk
