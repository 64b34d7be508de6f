// The save-file operations under the console: a writer that never destroys
// the previous file, and a reader that turns any bytes into defined values.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace mk {

// Collects the lines in memory; commit() writes them to a temporary file in
// the target's folder, flushes and fsyncs it and renames it over the target.
// On any failure the temporary file is removed and the target stays as it was.
// The new file keeps the mode of the one it replaces; a target without its
// owner's write permission is not replaced (commit() fails). Temporaries left
// by a save that was killed half-way are removed first.
class SaveWriter {
 public:
  explicit SaveWriter(std::filesystem::path target) : target_(std::move(target)) {}
  void writeQuoted(std::string_view text);
  void writeInteger(std::int32_t value);
  bool commit();
  const std::string& bytes() const { return bytes_; }

 private:
  std::filesystem::path target_;
  std::string bytes_;
};

// Reads items the way the game's line input cuts them. Reading past the end
// yields empty texts and zeros; nothing in the bytes can make it fail.
class SaveReader {
 public:
  static constexpr std::size_t kMaxFileBytes = 1 << 20;  // the rest is ignored
  static constexpr std::size_t kMaxItem = 4096;

  explicit SaveReader(std::string bytes) : bytes_(std::move(bytes)) {}
  // Nullopt-like failure is reported by returning false from open().
  static bool load(const std::filesystem::path& file, std::string& bytes);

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
