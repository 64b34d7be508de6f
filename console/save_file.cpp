#include "console/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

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

SaveSystemCalls& saveSystemCalls() {
  static SaveSystemCalls calls{
      [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
      [](int fd, const void* bytes, std::size_t n) { return ::write(fd, bytes, n); },
      [](int fd, mode_t mode) { return ::fchmod(fd, mode); },
      [](int fd) { return ::fsync(fd); },
      [](int fd) { return ::close(fd); },
      [](int fromFolder, const char* from, int toFolder, const char* to, int flags) {
        return ::linkat(fromFolder, from, toFolder, to, flags);
      },
      [](const char* from, const char* to) { return ::rename(from, to); },
  };
  return calls;
}

namespace {

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = saveSystemCalls().write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::atomic<unsigned> tempCounter{0};

// The temporaries of a save are named "<target>.tmp<pid>-<n>". One whose
// process is gone was left by a save that was killed half-way; one of a
// running game (another game saving in the same folder) is left alone.
void removeStaleTemporaries(const std::string& folder, const std::string& targetName) {
  const std::string prefix = targetName + ".tmp";
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    const std::size_t dash = rest.find('-');
    const auto allDigits = [](std::string_view s) {
      return !s.empty() && s.size() < 10 && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dash == std::string_view::npos || !allDigits(rest.substr(0, dash)) || !allDigits(rest.substr(dash + 1))) {
      continue;
    }
    const pid_t pid = static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
    const bool gone = pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
    if (gone) ::unlink((folder + "/" + name).c_str());
  }
}

// A file descriptor that is closed however the save ends.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool close() {
    const bool ok = fd_ < 0 || saveSystemCalls().close(fd_) == 0;
    fd_ = -1;
    return ok;
  }

 private:
  int fd_;
};

// Writes the save's bytes into `fd`, with the mode of the file it replaces,
// and makes them durable.
bool fill(int fd, const std::string& bytes, std::optional<mode_t> mode) {
  const SaveSystemCalls& calls = saveSystemCalls();
  return writeAll(fd, bytes) && (!mode || calls.fchmod(fd, *mode) == 0) && calls.fsync(fd) == 0;
}

// Writes the new save into a complete file named `temp`; on failure nothing
// of it is left. Where the system allows (Linux), the file has no name until
// it is complete (O_TMPFILE, linked in through /proc), so a save killed
// half-way leaves nothing behind; otherwise it is created under its name at
// once and a later save clears it away if need be.
bool writeTemporary(const std::string& folder, const std::string& temp, const std::string& bytes,
                    std::optional<mode_t> mode) {
  const SaveSystemCalls& calls = saveSystemCalls();
#if defined(__linux__) && defined(O_TMPFILE)
  {
    FileDescriptor unnamed(calls.open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (unnamed.get() >= 0) {
      if (!fill(unnamed.get(), bytes, mode)) return false;
      const std::string self = "/proc/self/fd/" + std::to_string(unnamed.get());
      if (calls.linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        // Named now: a close that fails (a network file system may report a
        // failed write only here) takes the name away again.
        if (unnamed.close()) return true;
        ::unlink(temp.c_str());
        return false;
      }
      // No /proc to link it in by: a named file instead.
    }
  }
#else
  (void)folder;
#endif
  FileDescriptor named(calls.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (named.get() < 0) return false;
  if (fill(named.get(), bytes, mode) && named.close()) return true;
  ::unlink(temp.c_str());
  return false;
}

// Whether the player may write `file` as it stands: root may write any file,
// so for root only the owner's write bit counts, and that the caller checks.
bool playerMayWrite(const std::string& file) {
  if (::geteuid() == 0) return true;
  return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0;
}

}  // namespace

bool SaveWriter::commit() {
  const std::size_t slash = target_.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
  const std::string targetName = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  removeStaleTemporaries(folder, targetName);

  // An existing save keeps its permissions, and one the player made
  // read-only stays as it is: for that the owner's write bit decides, so it
  // holds for a game run as root as well. A save the player may not write
  // (another user's in a folder the player may write) stays too; replacing
  // it would make the player its owner.
  std::optional<mode_t> mode;
  struct stat old {};
  if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    if ((old.st_mode & S_IWUSR) == 0 || !playerMayWrite(target_)) return false;
    mode = old.st_mode & 07777;
  }

  const std::string temp =
      folder + "/" + targetName + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++);
  if (!writeTemporary(folder, temp, bytes_, mode)) return false;
  if (saveSystemCalls().rename(temp.c_str(), target_.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable; a failure here loses nothing.
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return true;
}

// --- Reading --------------------------------------------------------------

bool SaveReader::load(const std::string& file, std::string& bytes) {
  // Non-blocking, so that a pipe in the file's place cannot hold the game
  // up; it is no regular file and is not read.
  FileDescriptor in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (in.get() < 0 || ::fstat(in.get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  bytes.assign(kMaxFileBytes, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(in.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return true;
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
  return static_cast<std::int32_t>(std::rint(v));  // the default rounding mode: halves to even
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
