#include "console/plain_display.h"

#include <unistd.h>

#include <cerrno>

#include "console/utf8.h"

namespace mk {

PlainDisplay::~PlainDisplay() {
  emitRowTail();
  flush(0, 0);
}

void PlainDisplay::putCell(int, int col, const Cell& cell) {
  const auto index = static_cast<std::size_t>(col - 1);
  if (row_.size() <= index) row_.resize(index + 1, U' ');
  row_[index] = cell.ch;
}

void PlainDisplay::emitRowTail() {
  if (emitted_ >= row_.size()) return;
  std::string out;
  for (std::size_t i = emitted_; i < row_.size(); ++i) appendUtf8(out, row_[i]);
  emit(out);
  emitted_ = row_.size();
}

void PlainDisplay::rowAdvanced() {
  emitRowTail();
  emit("\n");
  row_.clear();
  emitted_ = 0;
}

// A cleared screen starts on a fresh line: whatever stood on the current row
// (a pause label, say) is finished first.
void PlainDisplay::cleared(Colour) {
  if (!row_.empty()) rowAdvanced();
}

void PlainDisplay::emit(std::string_view s) {
  if (fd_ < 0) {
    text_ += s;
  } else {
    pending_ += s;
  }
}

void PlainDisplay::flush(int, int) {
  emitRowTail();
  std::size_t done = 0;
  while (fd_ >= 0 && done < pending_.size()) {
    const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // nowhere to write to; the game goes on regardless
    done += static_cast<std::size_t>(n);
  }
  pending_.clear();
}

}  // namespace mk
