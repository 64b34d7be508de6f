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
// the game like Ctrl-C. SIGPIPE and SIGXFSZ are ignored instead. SIGSTKFLT
// only Linux has, and SIGIO and SIGPWR end the process only there (the BSDs
// and macOS ignore SIGIO; where SIGPWR exists elsewhere it is ignored too).
constexpr int kFixedStopSignals[] = {
    SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
#if defined(__linux__)
    SIGIO,
#if defined(SIGPWR)
    SIGPWR,
#endif
#if defined(SIGSTKFLT)
    SIGSTKFLT,
#endif
#endif
};

bool isStopSignal(int sig) {
  for (int s : kFixedStopSignals) {
    if (s == sig) return true;
  }
#ifdef SIGRTMIN
  return sig >= SIGRTMIN && sig <= SIGRTMAX;
#else
  return false;
#endif
}

// One more than the highest signal number: glibc's NSIG counts the
// real-time signals, FreeBSD's does not; macOS has no real-time signals.
#if defined(_SIG_MAXSIG)
constexpr int kSignalLimit = _SIG_MAXSIG + 1;
#elif defined(_NSIG)
constexpr int kSignalLimit = _NSIG;
#else
constexpr int kSignalLimit = NSIG;
#endif

// The wake-up pipe, both ends non-blocking and closed on exec.
bool makeWakePipe(int fds[2]) {
#if defined(__linux__) || defined(__FreeBSD__) || defined(__NetBSD__) || defined(__OpenBSD__) || defined(__DragonFly__)
  return ::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0;
#else
  if (::pipe(fds) != 0) return false;
  for (int i = 0; i < 2; ++i) {
    ::fcntl(fds[i], F_SETFD, FD_CLOEXEC);
    ::fcntl(fds[i], F_SETFL, ::fcntl(fds[i], F_GETFL) | O_NONBLOCK);
  }
  return true;
#endif
}

// Shared with the handlers, hence process-wide.
std::atomic<bool> gStop{false};
std::atomic<bool> gRepaint{false};
std::atomic<int> gWakeWrite{-1};
std::atomic<int> gReleaseFd{-1};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "signal handlers need lock-free flags");

// Indexed by signal number.
struct sigaction gPrevious[kSignalLimit];
bool gInstalled[kSignalLimit];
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
  if (makeWakePipe(fds)) {
    gWakeRead = fds[0];
    gWakeWrite.store(fds[1]);
  }

  // One call per signal sets the game's action and reads the one it replaces.
  // A stop signal that turns out to have been ignored gets that back; the
  // signals stay blocked meanwhile, so one that comes in between is not
  // taken for a stop (setting SIG_IGN again drops it).
  sigset_t all, before;
  sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, &before);
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked poll() or read() returns EINTR
  for (int sig = 1; sig < kSignalLimit; ++sig) {
    gInstalled[sig] = false;
    if (sig == SIGPIPE || sig == SIGXFSZ) {
      action.sa_handler = SIG_IGN;
    } else if (sig == SIGWINCH) {
      action.sa_handler = onWindowChange;
    } else if (isStopSignal(sig)) {
      action.sa_handler = onStopSignal;
    } else {
      continue;
    }
    // Signals the C library keeps for itself refuse.
    if (::sigaction(sig, &action, &gPrevious[sig]) != 0) continue;
    gInstalled[sig] = true;
    if (action.sa_handler == onStopSignal && gPrevious[sig].sa_handler == SIG_IGN && sig != SIGTERM) {
      ::sigaction(sig, &gPrevious[sig], nullptr);
      gInstalled[sig] = false;
    }
  }
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

SignalWatch::~SignalWatch() {
  for (int sig = 1; sig < kSignalLimit; ++sig) {
    if (gInstalled[sig]) ::sigaction(sig, &gPrevious[sig], nullptr);
  }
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
