#include "console/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "console/utf8.h"

namespace mk {

// --- Writing --------------------------------------------------------------

void SaveWriter::writeQuoted(std::string_view text) {
  bytes_ += '"';
  bytes_ += text;
  bytes_ += "\"\r\n";
}

void SaveWriter::writeInteger(std::int32_t value) {
  bytes_ += std::to_string(value);
  bytes_ += "\r\n";
}

namespace {

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::atomic<unsigned> tempCounter{0};

}  // namespace

bool SaveWriter::commit() {
  const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
  const std::string temp = (folder / (target_.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                                      std::to_string(tempCounter++)))
                               .string();
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes_);
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), target_.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable; a failure here loses nothing.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// --- Reading --------------------------------------------------------------

bool SaveReader::load(const std::filesystem::path& file, std::string& bytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(kMaxFileBytes, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

// A line ends at CR LF, at LF alone, or at CR alone, so a file whose line ends
// were converted by some editor still reads line by line.
bool SaveReader::atLineEnd() const {
  return pos_ >= bytes_.size() || bytes_[pos_] == '\n' || bytes_[pos_] == '\r';
}

void SaveReader::skipLineEnd() {
  if (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
  if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
}

void SaveReader::skipBlanks() {
  while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t')) ++pos_;
}

// After an item: blanks, then one comma or line end belongs to it.
void SaveReader::skipToNextItem() {
  skipBlanks();
  if (pos_ < bytes_.size() && bytes_[pos_] == ',') {
    ++pos_;
  } else if (atLineEnd()) {
    skipLineEnd();
  }
}

namespace {

// Cuts an item to SaveReader::kMaxItem characters, counted the way the screen
// counts them, so stray bytes of a broken file cannot make it longer.
void capItem(std::string& item) { item.resize(prefixBytes(item, SaveReader::kMaxItem)); }

}  // namespace

std::string SaveReader::readText() {
  skipBlanks();
  std::string item;
  if (pos_ < bytes_.size() && bytes_[pos_] == '"') {
    ++pos_;
    const std::size_t start = pos_;
    while (!atLineEnd() && bytes_[pos_] != '"') ++pos_;
    item = bytes_.substr(start, pos_ - start);
    // The closing quote ends the item; the rest of its line is dropped.
    while (!atLineEnd()) ++pos_;
    skipLineEnd();
  } else {
    const std::size_t start = pos_;
    while (!atLineEnd() && bytes_[pos_] != ',') ++pos_;
    item = bytes_.substr(start, pos_ - start);
    if (pos_ < bytes_.size() && bytes_[pos_] == ',') {
      ++pos_;
    } else {
      skipLineEnd();
    }
  }
  capItem(item);
  return item;
}

namespace {

std::int32_t clampToInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (v <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<std::int32_t>(std::nearbyint(v));  // halves to even
}

}  // namespace

std::int32_t SaveReader::readInteger() {
  skipBlanks();
  std::string item;
  while (!atLineEnd() && bytes_[pos_] != ',' && bytes_[pos_] != ' ' && bytes_[pos_] != '\t') {
    if (item.size() < kMaxItem) item += bytes_[pos_];
    ++pos_;
  }
  skipToNextItem();

  // Leading sign and digits; a decimal point or exponent makes it a real
  // number, rounded to the nearest integer.
  std::size_t i = 0;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
  const std::size_t digitsStart = i;
  while (i < item.size() && item[i] >= '0' && item[i] <= '9') ++i;
  const bool real = i < item.size() && (item[i] == '.' || item[i] == 'e' || item[i] == 'E');
  if (!real && i == digitsStart) return 0;
  const std::string number = item.substr(0, real ? item.size() : i);
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  if (end == number.c_str()) return 0;
  return clampToInt32(value);
}

}  // namespace mk
