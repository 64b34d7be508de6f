/*
 * Applies one decoded key at a time to the line being typed, kept as UTF-32 so each character is
 * one element, and reports whether the text changed, only the cursor moved, or the line ended.
 * Every edit passes its leftmost touched position to changedAt, so an echo that calls
 * takeChangedFrom redraws only from there; cursor moves record nothing.
 */
#include "console/line_editor.h"

#include "console/screen.h"

namespace mk {

namespace {
// Typed characters the game accepts: printable Latin-1, which covers the
// German letters.
bool printable(char32_t ch) { return (ch >= 0x20 && ch < 0x7F) || (ch >= 0xA0 && ch <= 0xFF); }
}  // namespace

LineEditor::Result LineEditor::insert(std::u32string_view chars) {
  // The whole insertion is refused when it would pass kMaxLength, so a Tab near the limit inserts
  // no blanks at all rather than some.
  if (text_.size() + chars.size() > kMaxLength) return Result::kNothing;
  changedAt(cursor_);
  text_.insert(cursor_, chars);
  cursor_ += chars.size();
  return Result::kChanged;
}

LineEditor::Result LineEditor::feed(const Key& key) {
  constexpr std::size_t kRow = Screen::kColumns;
  switch (key.kind) {
    case Key::kChar:
      return printable(key.ch) ? insert(std::u32string_view(&key.ch, 1)) : Result::kNothing;
    case Key::kTab: {
      // Blanks up to the next multiple of 8: at cursor 13 that is 3, at cursor 16 a full 8.
      const std::size_t blanks = 8 - cursor_ % 8;
      return insert(std::u32string(blanks, U' '));
    }
    case Key::kBackspace:
      if (cursor_ == 0) return Result::kNothing;
      changedAt(--cursor_);
      text_.erase(cursor_, 1);
      return Result::kChanged;
    case Key::kDelete:
      if (cursor_ >= text_.size()) return Result::kNothing;
      changedAt(cursor_);
      text_.erase(cursor_, 1);
      return Result::kChanged;
    case Key::kLeft:
      if (cursor_ == 0) return Result::kNothing;
      --cursor_;
      return Result::kMoved;
    case Key::kRight:
      if (cursor_ >= text_.size()) return Result::kNothing;
      ++cursor_;
      return Result::kMoved;
    case Key::kHome:
      cursor_ = 0;
      return Result::kMoved;
    case Key::kEnd:
      cursor_ = text_.size();
      return Result::kMoved;
    case Key::kUp:
      // Up and Down step one whole 80-column row through the text; Down refuses unless 80
      // characters lie ahead, e.g. text of 100 at cursor 30 gives 110 > 100.
      if (cursor_ < kRow) return Result::kNothing;
      cursor_ -= kRow;
      return Result::kMoved;
    case Key::kDown:
      if (cursor_ + kRow > text_.size()) return Result::kNothing;
      cursor_ += kRow;
      return Result::kMoved;
    case Key::kEscape:
      changedAt(0);
      text_.clear();
      cursor_ = 0;
      return Result::kChanged;
    case Key::kEnter:
      return Result::kDone;
    case Key::kOther:
      break;
  }
  return Result::kNothing;
}

}  // namespace mk
