// The save file in the browser. The game reads and writes glimwach.sav in a
// folder of the in-memory file system as it would on disk; this keeps that
// file and the page's storage in step:
//   - at start-up the stored save, if any, becomes the file;
//   - a file the game has written (it replaces the file, so the file is a new
//     one) goes into the storage, byte for byte;
//   - a file the player uploads becomes the file too, for the game's own load
//     to read by its rules; it reaches the storage only when the game saves,
//     so a bad upload cannot cost the player the save he has.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace mk {

class WebSaves {
 public:
  static constexpr const char* kFolder = "/spiel";
  static constexpr const char* kFileName = "glimwach.sav";

  WebSaves();
  // Called whenever the game is about to wait: stores a save the game has
  // just written and takes an upload the page is holding.
  void sync();

 private:
  std::filesystem::path file() const { return std::filesystem::path(kFolder) / kFileName; }
  // Puts `bytes` in place as the file and remembers it as not the game's.
  bool place(const std::string& bytes);
  ino_t inode() const;

  ino_t placed_ = 0;  // the file this class put there (0: none, or gone)
};

}  // namespace mk
