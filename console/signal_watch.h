// The signals that end the game, and the one place every wait blocks in.
//
// Every signal whose default action would end the process quietly (Ctrl-C,
// Ctrl-\, SIGTERM, SIGHUP, SIGUSR1, SIGALRM, the real-time signals, ...) only
// notes that the game should stop and writes a byte into a pipe. Every wait
// of the game (a key, a line, a timed hold) blocks in poll() on that pipe as
// well, so it wakes at once, sees the note and throws InputClosed: the scene
// loop ends, the destructors give the terminal back on the way out, and the
// exit status is 0. A signal that arrives just before poll() is not lost,
// because its byte is already in the pipe. The signals whose default dumps
// core (a crash) are the terminal guard's.
//
// Output to a terminal that does not drain (flow control, a stalled line)
// must not hold a stop up: the stop handler switches the output named by
// releaseOutputOnStop() to non-blocking, so the write in progress returns and
// no later one waits. The terminal guard puts its flags back at the end.
//
// The same pipe tells a wait that the window changed size (SIGWINCH) or that
// the game was continued after a stop; the wait then runs the repaint hook.
#pragma once

#include <functional>

namespace mk {

class SignalWatch {
 public:
  // Installs the handlers; one watch at a time. A stop signal that was
  // ignored when the game started (nohup, a background job) stays ignored,
  // SIGTERM excepted. SIGPIPE is ignored while the watch lives: a reader that
  // goes away must not end the game with anything but status 0. So is
  // SIGXFSZ, however it came: a write over the file-size limit (ulimit -f)
  // then fails with EFBIG, and a save that meets the limit is a failed save
  // like any other.
  SignalWatch();
  // Puts the previous handlers back.
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  enum class Wake {
    kInput,    // fd has bytes to read (or its end of file)
    kHangUp,   // fd hung up or failed with nothing left to read
    kTimeout,  // timeoutMs passed
    kSignal,   // a signal came that is not a stop; wait again
  };

  // Blocks until `fd` (none if < 0) has input or hung up, `timeoutMs` passed
  // (-1: no limit), or a signal arrived. Spends no CPU while blocked. Throws
  // InputClosed once a stop signal came.
  Wake wait(int fd, int timeoutMs);

  // Run (outside any signal handler) when a wait notices that the window
  // changed size or the game was continued after a stop.
  void setRepaintHook(std::function<void()> hook) { repaintHook_ = std::move(hook); }

  // True once a stop signal came.
  static bool stopRequested();
  // Asks the next wait to run the repaint hook, and wakes the wait in
  // progress. Async-signal-safe.
  static void requestRepaint() noexcept;
  // The output (-1: none) a stop switches to non-blocking.
  static void releaseOutputOnStop(int fd) noexcept;

 private:
  std::function<void()> repaintHook_;
};

}  // namespace mk
