// Key decoding as a pure state machine: the bytes a terminal sends, each with
// the clock reading at which it arrived, go in; keys come out. No terminal and
// no clock of its own, so every escape sequence is tested by a table.
//
// What it understands:
//   UTF-8 characters                  -> kChar with the code point
//   CR, LF (CR LF as one)             -> kEnter
//   127, 8                            -> kBackspace
//   9                                 -> kTab
//   ESC [ A..D, ESC O A..D            -> kUp, kDown, kRight, kLeft
//   ESC [ H, ESC O H, ESC [ 1 ~, 7 ~  -> kHome
//   ESC [ F, ESC O F, ESC [ 4 ~, 8 ~  -> kEnd
//   ESC [ 3 ~                         -> kDelete
//   ESC alone (nothing follows within kEscapeWait)  -> kEscape
//   any other sequence, swallowed whole, other control bytes and every byte
//   that is not valid UTF-8                         -> kOther
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/display.h"

namespace mk {

class KeyDecoder {
 public:
  // How long a lone ESC waits for the rest of a sequence before it counts as
  // the Escape key. Terminals send a sequence in one piece, far faster.
  static constexpr double kEscapeWait = 0.05;

  // Bytes that arrived at clock reading `now`.
  void feed(std::string_view bytes, double now);
  // Nothing arrived up to `now`: a sequence left unfinished for kEscapeWait
  // is settled (a lone ESC becomes kEscape, anything longer kOther).
  void idle(double now);
  // When idle() would settle the unfinished sequence; nullopt when none waits.
  std::optional<double> settleTime() const;

  // The next decoded key, if any.
  std::optional<Key> take();

 private:
  enum class State { kGround, kEscape, kCsi, kCsiBracket, kSs3, kUtf8 };

  void byte(unsigned char b, double now);
  void ground(unsigned char b, double now);
  void csiFinal(unsigned char final);
  void settle();
  void emit(Key::Kind kind, char32_t ch = 0) { keys_.push_back(Key{kind, ch}); }

  State state_ = State::kGround;
  double started_ = 0;      // when the unfinished sequence began
  std::string params_;      // CSI parameter bytes, kept short
  bool paramsCut_ = false;  // more parameter bytes came than are kept
  char32_t codePoint_ = 0;  // UTF-8 in progress
  int needed_ = 0;          // continuation bytes still to come
  unsigned char lowest_ = 0x80, highest_ = 0xBF;  // range of the next one
  bool afterCr_ = false;    // the last byte was CR: an LF right after it is its pair
  double crTime_ = 0;
  std::deque<Key> keys_;
};

}  // namespace mk
