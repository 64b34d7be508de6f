// The signals that end the game, and the one place every wait blocks in.
//
// Ctrl-C, Ctrl-\, SIGTERM and SIGHUP only note that the game should stop and
// write a byte into a pipe. Every wait of the game (a key, a line, a timed
// hold) blocks in poll() on that pipe as well, so it wakes at once, sees the
// note and throws InputClosed: the scene loop ends, the destructors give the
// terminal back on the way out, and the exit status is 0. A signal that
// arrives just before poll() is not lost, because its byte is already in the
// pipe.
//
// The same pipe tells a wait that the game was continued after Ctrl-Z; the
// wait then runs the resume hook (the terminal display repaints the screen).
#pragma once

#include <functional>

namespace mk {

class SignalWatch {
 public:
  // Installs the handlers; one watch at a time. A stop signal that was
  // ignored when the game started (nohup, a background job) stays ignored.
  // SIGPIPE is ignored while the watch lives: a reader that goes away must
  // not end the game with anything but status 0.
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

  // Run (outside any signal handler) when a wait notices the game was
  // continued after Ctrl-Z.
  void setResumeHook(std::function<void()> hook) { resumeHook_ = std::move(hook); }

  // True once a stop signal came.
  static bool stopRequested();
  // For the Ctrl-Z handler: notes that the game runs again and wakes the
  // wait in progress. Async-signal-safe.
  static void noteResumed() noexcept;

 private:
  std::function<void()> resumeHook_;
};

}  // namespace mk
