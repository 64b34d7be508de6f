#include "web/web_console.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string_view>

// The page's side of these calls is in page.js (`pageLink`); the module
// carries it as Module.page.

// Shows the bytes in the terminal emulator. They are copied: the emulator
// parses them later, when the game's memory may hold something else.
EM_JS(void, mk_page_write, (const char* data, int length), {
  Module.page.write(HEAPU8.slice(data, data + length));
});

// Waits until key data or an upload is there, or `ms` milliseconds have
// passed (never when `ms` is negative). The game is suspended meanwhile.
EM_ASYNC_JS(void, mk_page_wait, (double ms), {
  await Module.page.wait(ms);
});

// Moves up to `capacity` bytes of key data into `buffer`; their number.
EM_JS(int, mk_page_take_keys, (char* buffer, int capacity), {
  const bytes = Module.page.takeKeys(capacity);
  HEAPU8.set(bytes, buffer);
  return bytes.length;
});

// Waits `ms` milliseconds, whatever keys come meanwhile.
EM_ASYNC_JS(void, mk_page_sleep, (double ms), {
  await Module.page.sleep(ms);
});

// A whole number of seconds below 2^30 from the browser's random source.
EM_JS(double, mk_page_random_seconds, (), {
  const word = new Uint32Array(1);
  crypto.getRandomValues(word);
  return word[0] % 1073741824;
});

namespace mk {

namespace {

// The game's screen: 80 columns by 25 rows, as the page's terminal is.
constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;

}  // namespace

WebClock::WebClock() : offset_(mk_page_random_seconds()) {}

double WebClock::now() { return offset_ + emscripten_get_now() / 1000.0; }

void WebClock::sleepUntil(double t) {
  // A background tab's timers fire late, which only makes the hold longer;
  // one that fires a hair before the clock passes `t` is waited on again.
  for (double left = t - now(); left >= 0; left = t - now()) {
    mk_page_sleep(std::floor(left * 1000.0) + 1);
  }
}

void WebKeyboard::takeFromPage() {
  char buffer[256];
  for (int n; (n = mk_page_take_keys(buffer, sizeof buffer)) > 0;) {
    decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), clock_.now());
  }
}

std::optional<Key> WebKeyboard::nextKey(std::optional<double> deadline) {
  for (bool first = true;; first = false) {
    takeFromPage();
    const double now = clock_.now();
    decoder_.idle(now);
    if (std::optional<Key> key = decoder_.take()) return key;
    if (!first && deadline && now >= *deadline) return std::nullopt;

    // Wake for the deadline, or for deciding a lone ESC, whichever is first.
    std::optional<double> until = deadline;
    if (const std::optional<double> settle = decoder_.settleTime()) {
      until = until ? std::min(*until, *settle) : *settle;
    }
    if (until && *until <= now) continue;  // one more look, then nullopt
    saves_.sync();
    mk_page_wait(until ? std::ceil((*until - now) * 1000.0) : -1.0);
  }
}

WebConsole::WebConsole()
    : display_([](std::string_view bytes) {
        mk_page_write(bytes.data(), static_cast<int>(bytes.size()));
        return true;
      }, kScreenRows),
      keyboard_(clock_, saves_) {
  display_.setWindow(kScreenRows, kScreenColumns);
  console_ = std::make_unique<Console>(display_, keyboard_, clock_, kScreenRows, WebSaves::kFolder);
}

WebConsole::~WebConsole() {
  console_->flush();
  saves_.sync();
}

}  // namespace mk
