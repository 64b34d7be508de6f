#include "web/web_saves.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "console/save_file.h"

// Bytes the page holds, copied into the game's memory: the stored save
// (`upload` 0), or an uploaded file, handed over once (`upload` 1). Null when
// there are none; the caller frees them.
EM_JS(char*, mk_page_bytes, (int upload, int* length), {
  const bytes = upload ? Module.page.takeUpload() : Module.page.storedSave();
  if (bytes === null) return 0;
  const buffer = _malloc(Math.max(bytes.length, 1));
  HEAPU8.set(bytes, buffer);
  HEAP32[length >> 2] = bytes.length;
  return buffer;
});

// Keeps the bytes as the stored save; false when the storage refused them.
EM_JS(int, mk_page_store_save, (const char* data, int length), {
  return Module.page.storeSave(HEAPU8.slice(data, data + length)) ? 1 : 0;
});

// Tells the page how the upload went: 1 in place, 0 could not be put there.
EM_JS(void, mk_page_upload_placed, (int ok), { Module.page.uploadPlaced(ok !== 0); });

namespace mk {

namespace {

// The stored save (upload false) or an uploaded file from the page.
std::optional<std::string> bytesFromPage(bool upload) {
  int length = 0;
  char* data = mk_page_bytes(upload ? 1 : 0, &length);
  if (data == nullptr) return std::nullopt;
  std::string bytes(data, static_cast<std::size_t>(length));
  std::free(data);
  return bytes;
}

}  // namespace

WebSaves::WebSaves() {
  std::error_code ec;
  std::filesystem::create_directories(kFolder, ec);
  if (const std::optional<std::string> stored = bytesFromPage(false)) place(*stored);
}

ino_t WebSaves::inode() const {
  struct stat st {};
  if (::stat(file().c_str(), &st) != 0) return 0;
  return st.st_ino;
}

bool WebSaves::place(const std::string& bytes) {
  // Written beside it and renamed over it: the file is a new one, as a save
  // of the game's would be, and a write that fails leaves the old one.
  const std::filesystem::path temp = std::filesystem::path(kFolder) / "hochgeladen.tmp";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  std::error_code ec;
  const bool written = static_cast<bool>(out);
  if (written) std::filesystem::rename(temp, file(), ec);
  if (!written || ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  placed_ = inode();
  return true;
}

void WebSaves::sync() {
  const ino_t now = inode();
  if (now != 0 && now != placed_) {
    // The game replaced the file: a save. Store it as it is on "disk".
    std::string bytes;
    if (SaveReader::load(file(), bytes)) {
      mk_page_store_save(bytes.data(), static_cast<int>(bytes.size()));
      placed_ = now;
    }
  }
  if (const std::optional<std::string> upload = bytesFromPage(true)) {
    mk_page_upload_placed(place(*upload) ? 1 : 0);
  }
}

}  // namespace mk
