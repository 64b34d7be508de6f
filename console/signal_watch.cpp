#include "console/signal_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <stdexcept>

#include "console/display.h"

namespace mk {

namespace {

// The signals whose default action ends the process without a core dump.
// SIGQUIT dumps core by default, but Ctrl-\ is the player's, so it stops
// the game like Ctrl-C. SIGPIPE is ignored instead.
constexpr int kFixedStopSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
                                     SIGALRM, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};

bool isStopSignal(int sig) {
  for (int s : kFixedStopSignals) {
    if (s == sig) return true;
  }
  return sig >= SIGRTMIN && sig <= SIGRTMAX;
}

// Shared with the handlers, hence process-wide.
std::atomic<bool> gStop{false};
std::atomic<bool> gRepaint{false};
std::atomic<int> gWakeWrite{-1};
std::atomic<int> gReleaseFd{-1};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "signal handlers need lock-free flags");

// Indexed by signal number.
struct sigaction gPrevious[NSIG];
bool gInstalled[NSIG];
struct sigaction gPreviousPipe;
int gWakeRead = -1;
bool gWatching = false;

void wake() noexcept {
  const int fd = gWakeWrite.load();
  if (fd < 0) return;
  const char byte = 0;
  // A full pipe already holds a wake-up; nothing is lost when this fails.
  if (::write(fd, &byte, 1) < 0) return;
}

extern "C" void onStopSignal(int) {
  const int savedErrno = errno;
  gStop.store(true);
  const int out = gReleaseFd.load();
  if (out >= 0) {
    const int flags = ::fcntl(out, F_GETFL);
    if (flags >= 0) ::fcntl(out, F_SETFL, flags | O_NONBLOCK);
  }
  wake();
  errno = savedErrno;
}

extern "C" void onWindowChange(int) {
  const int savedErrno = errno;
  SignalWatch::requestRepaint();
  errno = savedErrno;
}

void drainWakePipe() {
  char buffer[64];
  while (::read(gWakeRead, buffer, sizeof buffer) > 0) {
  }
}

}  // namespace

SignalWatch::SignalWatch() {
  if (gWatching) throw std::logic_error("only one SignalWatch at a time");
  gWatching = true;
  gStop.store(false);
  gRepaint.store(false);

  int fds[2];
  if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    gWakeRead = fds[0];
    gWakeWrite.store(fds[1]);
  }

  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked poll() or read() returns EINTR
  for (int sig = 1; sig < NSIG; ++sig) {
    gInstalled[sig] = false;
    if (!isStopSignal(sig) && sig != SIGWINCH) continue;
    // Signals the C library keeps for itself cannot be looked up.
    if (::sigaction(sig, nullptr, &gPrevious[sig]) != 0) continue;
    if (gPrevious[sig].sa_handler == SIG_IGN && sig != SIGTERM && sig != SIGWINCH) continue;
    action.sa_handler = sig == SIGWINCH ? onWindowChange : onStopSignal;
    gInstalled[sig] = ::sigaction(sig, &action, nullptr) == 0;
  }

  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &gPreviousPipe);
}

SignalWatch::~SignalWatch() {
  for (int sig = 1; sig < NSIG; ++sig) {
    if (gInstalled[sig]) ::sigaction(sig, &gPrevious[sig], nullptr);
  }
  ::sigaction(SIGPIPE, &gPreviousPipe, nullptr);
  const int writeEnd = gWakeWrite.exchange(-1);
  if (writeEnd >= 0) ::close(writeEnd);
  if (gWakeRead >= 0) ::close(gWakeRead);
  gWakeRead = -1;
  gWatching = false;
}

bool SignalWatch::stopRequested() { return gStop.load(); }

void SignalWatch::requestRepaint() noexcept {
  gRepaint.store(true);
  wake();
}

void SignalWatch::releaseOutputOnStop(int fd) noexcept { gReleaseFd.store(fd); }

SignalWatch::Wake SignalWatch::wait(int fd, int timeoutMs) {
  if (gRepaint.exchange(false) && repaintHook_) repaintHook_();
  if (gStop.load()) throw InputClosed{};

  pollfd fds[2] = {{gWakeRead, POLLIN, 0}, {fd, POLLIN, 0}};
  const int n = ::poll(fds, fd >= 0 ? 2 : 1, timeoutMs);
  if (n < 0) {
    if (errno == EINTR) return Wake::kSignal;
    throw InputClosed{};  // no way to wait for input any more
  }
  if (fds[0].revents != 0) drainWakePipe();
  if (gStop.load()) throw InputClosed{};
  if (n == 0) return Wake::kTimeout;
  if (fd >= 0 && (fds[1].revents & POLLIN)) return Wake::kInput;
  if (fd >= 0 && (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL))) return Wake::kHangUp;
  return Wake::kSignal;
}

}  // namespace mk
