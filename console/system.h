// The console on this process's own standard input and output: a real
// terminal when there is one, plain text and whole lines when not. A
// standard stream the game was started with closed is opened on /dev/null
// first, so a closed standard input reads as at its end.
#pragma once

#include <memory>

#include "console/console.h"

namespace mk {

class SystemConsole {
 public:
  SystemConsole();
  ~SystemConsole();
  SystemConsole(const SystemConsole&) = delete;
  SystemConsole& operator=(const SystemConsole&) = delete;

  Console& console();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace mk
