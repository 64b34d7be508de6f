#include "console/terminal_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "console/signal_watch.h"

namespace mk {

namespace {

// The signals whose default dumps core. SIGXFSZ is not among them: the signal
// watch ignores it, so a write over the file-size limit only fails.
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGXCPU,
#ifdef SIGEMT
                                 SIGEMT,
#endif
};
constexpr int kCrashCount = sizeof kCrashSignals / sizeof kCrashSignals[0];
// What giving the terminal back writes: colours reset, cursor shown, a fresh
// line.
constexpr char kHandlerReset[] = "\x1b[0m\x1b[?25h\r\n";

// Read by the signal handlers, hence process-wide; set before any handler
// is installed and cleared after the last one is gone.
bool gActive = false;
int gInFd = -1;
int gOutFd = -1;
termios gOriginal;
termios gGame;
struct sigaction gPreviousCrash[kCrashCount];
struct sigaction gCrashAction;
struct sigaction gPreviousStop;
struct sigaction gStopAction;
bool gStopInstalled = false;
struct sigaction gPreviousContinue;
bool gContinueInstalled = false;

// How long the reset string may wait for a terminal that does not drain.
constexpr int kResetWaitMs = 250;

// Writes without ever waiting longer than kResetWaitMs in all. Async-signal-
// safe: fcntl, write and poll only. The file status flags are as before.
void writeBounded(int fd, const char* s, std::size_t n) noexcept {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) return;
  if (!(flags & O_NONBLOCK)) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int waitLeftMs = kResetWaitMs;
  while (n > 0) {
    const ssize_t w = ::write(fd, s, n);
    if (w > 0) {
      s += w;
      n -= static_cast<std::size_t>(w);
    } else if (w < 0 && errno == EAGAIN && waitLeftMs > 0) {
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, 50);  // a signal cutting it short costs a little budget
      waitLeftMs -= 50;
    } else if (!(w < 0 && errno == EINTR)) {
      break;
    }
  }
  if (!(flags & O_NONBLOCK)) ::fcntl(fd, F_SETFL, flags);
}

void setModes(const termios& modes) noexcept {
  while (::tcsetattr(gInFd, TCSANOW, &modes) != 0 && errno == EINTR) {
  }
}

// Async-signal-safe: tcsetattr, fcntl, write and poll only.
void giveBackFromHandler() noexcept {
  if (gInFd >= 0) setModes(gOriginal);
  if (gOutFd >= 0) writeBounded(gOutFd, kHandlerReset, sizeof kHandlerReset - 1);
}

// Continued after a stop, whoever stopped the game. In the background (a
// shell's "bg") the terminal is left alone: setting the modes would only stop
// the game again, and the screen is the shell's; the game takes both back
// with the continue that brings it to the foreground.
extern "C" void onContinue(int) {
  const int savedErrno = errno;
  const int fd = gInFd >= 0 ? gInFd : gOutFd;
  if (fd < 0 || ::tcgetpgrp(fd) == ::getpgrp()) {
    if (gInFd >= 0) setModes(gGame);
    SignalWatch::requestRepaint();
  }
  errno = savedErrno;
}

extern "C" void onCrash(int sig, siginfo_t* info, void*) {
  int i = 0;
  while (i < kCrashCount && kCrashSignals[i] != sig) ++i;
  if (i == kCrashCount) return;
  // Sent by another process while the game was started with it ignored: it
  // does nothing, as it would have done without us, and the terminal stays
  // the game's. A fault, or the game's own abort(), still ends it.
  const bool sent = info != nullptr && info->si_code <= 0 && info->si_pid != ::getpid();
  if (sent && gPreviousCrash[i].sa_handler == SIG_IGN) {
    const int savedErrno = errno;
    ::sigaction(sig, &gCrashAction, nullptr);  // SA_RESETHAND took it away
    errno = savedErrno;
    return;
  }
  giveBackFromHandler();
  // Let the signal do what it would have done without us (as a rule: end
  // the process, with a core dump where the system keeps one).
  ::sigaction(sig, &gPreviousCrash[i], nullptr);
  ::raise(sig);
}

extern "C" void onStopKey(int) {
  const int savedErrno = errno;
  giveBackFromHandler();

  // Stop the way the player expects: with the default action of SIGTSTP, so
  // the shell sees a stopped job.
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, nullptr);
  sigset_t mask;
  sigemptyset(&mask);
  sigaddset(&mask, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &mask, nullptr);
  ::raise(SIGTSTP);

  // Continued: onContinue has taken the terminal over again.
  ::sigaction(SIGTSTP, &gStopAction, nullptr);
  errno = savedErrno;
}

}  // namespace

TerminalGuard::TerminalGuard(int inFd, int outFd) {
  if (gActive) throw std::logic_error("only one TerminalGuard at a time");
  gActive = true;
  gOutFd = outFd;
  if (inFd >= 0 && ::tcgetattr(inFd, &gOriginal) == 0) {
    gGame = gOriginal;
    gGame.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
    gGame.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
    gGame.c_cc[VMIN] = 1;
    gGame.c_cc[VTIME] = 0;
    gInFd = inFd;
  }

  gCrashAction = {};
  gCrashAction.sa_sigaction = onCrash;
  sigemptyset(&gCrashAction.sa_mask);
  gCrashAction.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_NODEFER;
  for (int i = 0; i < kCrashCount; ++i) ::sigaction(kCrashSignals[i], &gCrashAction, &gPreviousCrash[i]);

  gStopAction = {};
  gStopAction.sa_handler = onStopKey;
  sigemptyset(&gStopAction.sa_mask);
  gStopAction.sa_flags = 0;
  gStopInstalled = false;
  if (::sigaction(SIGTSTP, nullptr, &gPreviousStop) == 0 && gPreviousStop.sa_handler != SIG_IGN) {
    gStopInstalled = ::sigaction(SIGTSTP, &gStopAction, nullptr) == 0;
  }

  struct sigaction resume {};
  resume.sa_handler = onContinue;
  sigemptyset(&resume.sa_mask);
  resume.sa_flags = 0;
  gContinueInstalled = ::sigaction(SIGCONT, &resume, &gPreviousContinue) == 0;

  if (gOutFd >= 0) {
    outFlags_ = ::fcntl(gOutFd, F_GETFL);
    SignalWatch::releaseOutputOnStop(gOutFd);
  }
  if (gInFd >= 0) setModes(gGame);
}

TerminalGuard::~TerminalGuard() {
  // No handler may take the terminal over again from here on.
  if (gStopInstalled) ::sigaction(SIGTSTP, &gPreviousStop, nullptr);
  if (gContinueInstalled) ::sigaction(SIGCONT, &gPreviousContinue, nullptr);
  for (int i = 0; i < kCrashCount; ++i) ::sigaction(kCrashSignals[i], &gPreviousCrash[i], nullptr);

  // The modes first: they need no output to drain.
  if (gInFd >= 0) setModes(gOriginal);
  if (gOutFd >= 0) {
    SignalWatch::releaseOutputOnStop(-1);
    // The same reset as the handlers', without the line end where the cursor
    // already stands on a fresh line.
    writeBounded(gOutFd, kHandlerReset, sizeof kHandlerReset - 1 - (atFreshLine_ ? 2 : 0));
    // A stop may have left the output non-blocking.
    if (outFlags_ >= 0) ::fcntl(gOutFd, F_SETFL, outFlags_);
  }
  gInFd = -1;
  gOutFd = -1;
  gActive = false;
}

bool TerminalGuard::modesSet() const { return gInFd >= 0; }

}  // namespace mk
