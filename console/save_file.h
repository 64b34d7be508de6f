// The save-file operations under the console: a writer that never destroys
// the previous file, and a reader that turns any bytes into defined values.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace mk {

// Collects the lines in memory; commit() writes them to a temporary file in
// the target's folder, flushes and fsyncs it and renames it over the target.
// On any failure the temporary file is removed and the target stays as it was.
// The new file keeps the mode of the one it replaces. A target the player may
// not write is not replaced (commit() fails): one without its owner's write
// permission, and, unless the game runs as root, one the player has no write
// access to (another user's, say). Temporaries left by a save that was killed
// half-way are removed first.
class SaveWriter {
 public:
  // `target`: the save file's path, as the system takes it.
  explicit SaveWriter(std::string target) : target_(std::move(target)) {}
  void writeQuoted(std::string_view text);
  void writeInteger(std::int32_t value);
  bool commit();
  const std::string& bytes() const { return bytes_; }

 private:
  std::string target_;
  std::string bytes_;
};

// The system calls a save makes that can fail once the save has begun, one
// pointer each, so that a test can make any of them fail. The game leaves
// them as they are.
struct SaveSystemCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* bytes, std::size_t n);
  int (*fchmod)(int fd, mode_t mode);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*linkat)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
  int (*rename)(const char* from, const char* to);
};
SaveSystemCalls& saveSystemCalls();

// Reads items the way the game's line input cuts them. Reading past the end
// yields empty texts and zeros; nothing in the bytes can make it fail.
class SaveReader {
 public:
  static constexpr std::size_t kMaxFileBytes = 1 << 20;  // the rest is ignored
  static constexpr std::size_t kMaxItem = 4096;

  explicit SaveReader(std::string bytes) : bytes_(std::move(bytes)) {}
  // Nullopt-like failure is reported by returning false from open().
  static bool load(const std::string& file, std::string& bytes);

  std::string readText();
  std::int32_t readInteger();

 private:
  bool atLineEnd() const;
  void skipLineEnd();
  void skipBlanks();
  void skipToNextItem();

  std::string bytes_;
  std::size_t pos_ = 0;
};

}  // namespace mk
