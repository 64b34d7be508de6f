// The line editor as a pure state machine: feed it one key at a time and it
// says what changed. It edits characters, not bytes, so Backspace never
// splits an "ä" in two. Drawing is the console's business.
#pragma once

#include <algorithm>
#include <string>
#include <utility>

#include "console/display.h"

namespace mk {

class LineEditor {
 public:
  // Longer typing is ignored; the item the game takes is cut to 4096 anyway.
  static constexpr std::size_t kMaxLength = 8192;

  enum class Result { kNothing, kChanged, kMoved, kDone };

  Result feed(const Key& key);

  const std::u32string& text() const { return text_; }
  std::size_t cursor() const { return cursor_; }
  // The first position whose character changed since the last call (npos
  // when none did): what an echo has to draw again starts there.
  std::size_t takeChangedFrom() { return std::exchange(changedFrom_, std::u32string::npos); }

 private:
  Result insert(std::u32string_view chars);
  void changedAt(std::size_t i) { changedFrom_ = std::min(changedFrom_, i); }

  std::u32string text_;
  std::size_t cursor_ = 0;
  std::size_t changedFrom_ = std::u32string::npos;
};

}  // namespace mk
