// The terminal keyboard and the clock on a real file descriptor and the real
// clock: deadlines, the Escape timeout, the end of input and stop signals.

#include "console/terminal_keyboard.h"

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "console/steady_clock.h"

namespace mk {
namespace {

// Keys typed into a pipe; the pipe is made before the keyboard that reads it.
struct Pipe {
  // Throws instead of returning so that no test runs on file descriptors still set to -1.
  Pipe() {
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
  }
  // The read end is always closed; the write end only when endInput has not already closed it and
  // set it to -1.
  ~Pipe() {
    close(fds[0]);
    if (fds[1] >= 0) close(fds[1]);
  }
  int fds[2] = {-1, -1};
};

// Members are built in declaration order, so the pipe, the signal watch and the clock all exist
// before the keyboard takes the read end and both of them.
struct KeyPipe {
  void type(const std::string& bytes) {
    ASSERT_EQ(write(pipe.fds[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  // Closing the only write end makes reads on the read end see end of file; the -1 keeps the
  // destructor from closing it a second time.
  void endInput() {
    close(pipe.fds[1]);
    pipe.fds[1] = -1;
  }

  Pipe pipe;
  SignalWatch signals;
  SteadyClock clock{signals};
  TerminalKeyboard keys{pipe.fds[0], clock, signals};
};

TEST(TerminalKeyboard, WaitsForKeysUntilTheDeadline) {
  KeyPipe p;
  const double start = p.clock.now();
  EXPECT_EQ(p.keys.nextKey(start), std::nullopt) << "a poll with nothing typed returns at once";
  EXPECT_EQ(p.keys.nextKey(start + 0.05), std::nullopt);
  EXPECT_GT(p.clock.now(), start + 0.05) << "returned before the deadline";
  EXPECT_LT(p.clock.now(), start + 0.5);

  p.type("\x1b[Aä\r\n");
  EXPECT_EQ(p.keys.nextKey(std::nullopt), (Key{Key::kUp, 0}));
  EXPECT_EQ(p.keys.nextKey(p.clock.now()), (Key{Key::kChar, U'ä'}));
  EXPECT_EQ(p.keys.nextKey(p.clock.now()), (Key{Key::kEnter, 0}));
  EXPECT_EQ(p.keys.nextKey(p.clock.now()), std::nullopt) << "CR LF is one Enter";
}

TEST(TerminalKeyboard, LoneEscapeArrivesAfterItsTimeoutEvenWithoutDeadline) {
  KeyPipe p;
  p.type("\x1b");
  const double start = p.clock.now();
  EXPECT_EQ(p.keys.nextKey(std::nullopt), (Key{Key::kEscape, 0}));
  // The 0.9 lets the measured wait come out up to a tenth shorter than kEscapeWait.
  EXPECT_GE(p.clock.now() - start, KeyDecoder::kEscapeWait * 0.9);
  EXPECT_LT(p.clock.now() - start, 0.5);
}

TEST(TerminalKeyboard, EndOfInputAndStopSignalsCloseTheInput) {
  {
    KeyPipe p;
    p.type("x");
    p.endInput();
    EXPECT_EQ(p.keys.nextKey(std::nullopt), (Key{Key::kChar, U'x'})) << "keys typed before the end still count";
    EXPECT_THROW(p.keys.nextKey(std::nullopt), InputClosed);
  }
  {
    KeyPipe p;
    // The signal goes to this process; the following checks expect SignalWatch to record it as a
    // stop request, and both the keyboard and the clock's timed sleep to end with InputClosed.
    raise(SIGTERM);
    EXPECT_TRUE(SignalWatch::stopRequested());
    EXPECT_THROW(p.keys.nextKey(std::nullopt), InputClosed);
    EXPECT_THROW(p.clock.sleepUntil(p.clock.now() + 10), InputClosed) << "a timed hold ends too";
  }
}

TEST(SteadyClock, SleepsPastTheGivenTime) {
  SignalWatch signals;
  SteadyClock clock(signals);
  const double t = clock.now() + 0.03;
  clock.sleepUntil(t);
  EXPECT_GT(clock.now(), t);
  EXPECT_LT(clock.now(), t + 0.2);
}

// The difference of the second time from the first becomes whole milliseconds, rounded up and
// never below zero: 0.0001 s gives 1, 0.25 s gives 250, and a time already reached or passed gives
// 0.
TEST(PollTimeout, RoundsUpSoAWaitNeverEndsEarly) {
  EXPECT_EQ(pollTimeout(10.0, 9.0), 0);
  EXPECT_EQ(pollTimeout(10.0, 10.0), 0);
  EXPECT_EQ(pollTimeout(10.0, 10.0001), 1);
  EXPECT_EQ(pollTimeout(10.0, 10.25), 250);
}

}  // namespace
}  // namespace mk
