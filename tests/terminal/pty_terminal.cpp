/*
 * Starts the program on a pseudo-terminal through a forked session leader that takes the slave
 * side as its controlling terminal and, like a shell, forks the program into its own foreground
 * process group, sending the program's pid back over a pipe before waiting for it. The test
 * process keeps only the master side. pump copies whatever the program writes into output_ and the
 * emulator, and the waiting, settling, pasting and exit loops all drive pump until their condition
 * or deadline. Modes and flow control open the slave again by name, so they need master_ open and
 * cannot work after hangUp.
 */
#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#if defined(__APPLE__) || defined(__NetBSD__) || defined(__OpenBSD__)
#include <util.h>
#elif defined(__FreeBSD__) || defined(__DragonFly__)
#include <libutil.h>
#else
#include <pty.h>
#include <utmp.h>
#endif
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace mk {

namespace {

// Seconds on the monotonic clock as a double, so a deadline is a plain sum such as now() + 5.0.
double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A handler rather than SIG_IGN: the leader survives a hang-up, and a caught signal goes back to
// its default at exec, unlike an ignored one.
extern "C" void ignoreSignal(int) {}

// In the forked session leader: start the program as a shell starts a
// foreground job, hand its pid to the test, and end with its status.
[[noreturn]] void runAsShell(const std::string& program, const std::filesystem::path& folder, int pidPipe,
                             const std::function<void()>& beforeStart) {
  // The leader outlives a hang-up to report the program's status.
  struct sigaction quiet {};
  quiet.sa_handler = ignoreSignal;
  sigemptyset(&quiet.sa_mask);
  sigaction(SIGHUP, &quiet, nullptr);

  const pid_t child = fork();
  if (child == 0) {
    // Both parent and child set the group, so neither depends on which of them runs first.
    setpgid(0, 0);
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, getpid());
    for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE}) signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    // A blocked mask survives exec, so the program starts with nothing blocked.
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Each failure has its own exit code (122 to 125, 127), so the test can tell which set-up step
    // failed.
    if (chdir(folder.c_str()) != 0) _exit(125);
    if (beforeStart) beforeStart();
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(child, child);
  if (write(pidPipe, &child, sizeof child) != static_cast<ssize_t>(sizeof child)) _exit(124);
  close(pidPipe);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) _exit(123);
  }
  // Relays the program's status in the same form waitForExit reports: a program killed by SIGKILL
  // (9) gives 137.
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

}  // namespace

PtyTerminal::PtyTerminal(const std::string& program, int rows, int cols, const std::function<void()>& beforeStart)
    : screen_(rows, cols) {
  // mkdtemp overwrites the XXXXXX in place, so it needs the string's writable buffer.
  std::string folder = (std::filesystem::temp_directory_path() / "mk-pty-XXXXXX").string();
  if (!mkdtemp(folder.data())) throw std::runtime_error("mkdtemp failed");
  folder_ = folder;

  int pidPipe[2];
  if (pipe(pidPipe) != 0) throw std::runtime_error("pipe failed");
  // Close-on-exec keeps the program from inheriting the pid pipe.
  for (int fd : pidPipe) fcntl(fd, F_SETFD, FD_CLOEXEC);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
  tcgetattr(slave, &initialModes_);
  leader_ = fork();
  if (leader_ < 0) throw std::runtime_error("fork failed");
  if (leader_ == 0) {
    close(pidPipe[0]);
    close(master_);
    if (login_tty(slave) != 0) _exit(122);
    runAsShell(program, folder_, pidPipe[1], beforeStart);
  }
  close(slave);
  close(pidPipe[1]);
  // Blocks until the leader reports the pid. If the leader dies first, for example with code 122,
  // every write end is closed, read returns 0, and the constructor throws.
  const ssize_t n = read(pidPipe[0], &program_, sizeof program_);
  close(pidPipe[0]);
  if (n != static_cast<ssize_t>(sizeof program_)) throw std::runtime_error("no program started");
}

PtyTerminal::~PtyTerminal() {
  // status_ is set only by waitForExit. Without it the processes may still be running, so both are
  // killed and the leader is reaped; the leader reaps the program.
  if (!status_ && leader_ > 0) {
    kill(program_, SIGKILL);
    kill(leader_, SIGKILL);
    waitpid(leader_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

bool PtyTerminal::pump(int timeoutMs) {
  if (master_ < 0) return false;
  pollfd p{master_, POLLIN, 0};
  const int ready = poll(&p, 1, timeoutMs);
  // A timeout or EINTR means more output may still come; any other poll error means it cannot.
  if (ready <= 0) return ready == 0 || errno == EINTR;
  char buffer[4096];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  // Once every slave descriptor is closed, read returns 0 or fails with EIO, and callers fall back
  // to a 10 ms sleep.
  if (n <= 0) return n < 0 && (errno == EINTR || errno == EAGAIN);  // EIO: no one has the terminal open
  output_.append(buffer, static_cast<std::size_t>(n));
  screen_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  return true;
}

bool PtyTerminal::waitUntil(const std::function<bool()>& done, double timeout) {
  const double end = now() + timeout;
  for (;;) {
    if (done()) return true;
    if (now() > end) return false;
    // The condition is checked before the deadline, so it still wins when both hold; the sleep
    // keeps a dead terminal from spinning the loop.
    if (!pump(20)) poll(nullptr, 0, 10);
  }
}

bool PtyTerminal::waitForText(std::string_view text, double timeout) {
  return waitUntil([&] { return screen_.text().find(text) != std::string::npos; }, timeout);
}

void PtyTerminal::settle(double seconds) {
  const double end = now() + seconds;
  while (now() < end) {
    if (!pump(10)) poll(nullptr, 0, 10);
  }
}

void PtyTerminal::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("cannot type into the terminal");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void PtyTerminal::paste(std::string_view bytes) {
  const int flags = fcntl(master_, F_GETFL);
  fcntl(master_, F_SETFL, flags | O_NONBLOCK);
  const double end = now() + 10.0;
  while (!bytes.empty() && now() < end) {
    pollfd p{master_, POLLIN | POLLOUT, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    if (p.revents & POLLIN) pump(0);
    if (!(p.revents & POLLOUT)) continue;
    const ssize_t n = write(master_, bytes.data(), std::min<std::size_t>(bytes.size(), 512));
    if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  fcntl(master_, F_SETFL, flags);
  if (!bytes.empty()) throw std::runtime_error("the program took no more of the paste");
}

void PtyTerminal::resize(int rows, int cols) {
  settle(0.05);  // what was written for the old size is drawn in it
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  // Setting the size on the master makes the kernel send SIGWINCH to the foreground group.
  if (ioctl(master_, TIOCSWINSZ, &size) != 0) throw std::runtime_error("cannot resize the terminal");
  screen_.resize(rows, cols);
}

void PtyTerminal::setOutputFlowing(bool on) {
  // O_NOCTTY keeps the slave from becoming the test process's controlling terminal.
  const int slave = open(ptsname(master_), O_RDWR | O_NOCTTY);
  if (slave < 0 || tcflow(slave, on ? TCOON : TCOOFF) != 0) {
    if (slave >= 0) close(slave);
    throw std::runtime_error("cannot stop or start the output");
  }
  close(slave);
}

void PtyTerminal::hangUp() {
  // Closing the master hangs up the slave; master_ = -1 makes pump return false and modes() throw.
  if (master_ >= 0) close(master_);
  master_ = -1;
}

std::optional<int> PtyTerminal::waitForExit(double timeout) {
  const double end = now() + timeout;
  while (!status_) {
    int status = 0;
    if (waitpid(leader_, &status, WNOHANG) == leader_) {
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (now() > end) return std::nullopt;
    if (!pump(10)) poll(nullptr, 0, 10);
  }
  // Take in what the program wrote before it ended.
  while (master_ >= 0) {
    pollfd p{master_, POLLIN, 0};
    // Drains only what is ready right now, and stops at the first empty poll or failed read.
    if (poll(&p, 1, 0) <= 0 || !pump(0)) break;
  }
  return status_;
}

termios PtyTerminal::modes() const {
  termios modes{};
  if (master_ < 0) throw std::logic_error("the terminal was hung up");
  // The slave side holds the modes the program set.
  const int slave = open(ptsname(master_), O_RDWR | O_NOCTTY);
  if (slave < 0 || tcgetattr(slave, &modes) != 0) {
    if (slave >= 0) close(slave);
    throw std::runtime_error("cannot read the terminal modes");
  }
  close(slave);
  return modes;
}

void PtyTerminal::setModes(const termios& modes) {
  const int slave = open(ptsname(master_), O_RDWR | O_NOCTTY);
  if (slave < 0 || tcsetattr(slave, TCSANOW, &modes) != 0) {
    if (slave >= 0) close(slave);
    throw std::runtime_error("cannot set the terminal modes");
  }
  close(slave);
}

char PtyTerminal::processState() const {
#if defined(__linux__)
  std::ifstream stat("/proc/" + std::to_string(program_) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return '?';
  const std::size_t close = line.rfind(')');
  // The command name in parentheses may itself hold spaces or ')', so the last ')' is used, and
  // the state letter follows it after one space: "42 (game) S 1" gives 'S'.
  return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
#else
  // No /proc: ps tells the same letter.
  const std::string command = "ps -o state= -p " + std::to_string(program_);
  std::FILE* ps = popen(command.c_str(), "r");
  if (ps == nullptr) return '?';
  // "state=" turns off the header, so the first character is the letter.
  const int letter = std::fgetc(ps);
  pclose(ps);
  return letter == EOF ? '?' : static_cast<char>(letter);
#endif
}

}  // namespace mk
