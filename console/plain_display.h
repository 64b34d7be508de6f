// Plain text: the same lines as on the screen, no escape sequences. Used when
// standard output is not a terminal, and by the tests as a transcript of
// everything the game printed.
#pragma once

#include <string>

#include "console/display.h"

namespace mk {

class PlainDisplay : public Display {
 public:
  // `fd` < 0 keeps the text in memory only (see text()).
  explicit PlainDisplay(int fd = -1) : fd_(fd) {}
  ~PlainDisplay() override;

  void putCell(int row, int col, const Cell& cell) override;
  void rowAdvanced() override;
  void scrolledUp(Colour) override {}
  void cleared(Colour) override;
  void flush(int row, int col) override;
  // Written out, plain text can only go on line by line; kept in memory it is
  // the record of a screen that does place the cursor (the test back end).
  bool placesCursor() const override { return fd_ < 0; }

  // Everything written so far (memory mode), rows ended with '\n'.
  const std::string& text() const { return text_; }
  void clearText() { text_.clear(); }

 private:
  void emit(std::string_view s);
  void emitRowTail();

  int fd_;
  std::u32string row_;       // cells of the current row
  std::size_t emitted_ = 0;  // how many of them went out already
  std::string text_;
  std::string pending_;
};

}  // namespace mk
