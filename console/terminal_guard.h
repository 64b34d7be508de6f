// The terminal guard: takes the terminal over for the game and gives it back
// exactly as it found it, however the game ends.
//
// Taking over (keyboard side): the modes are saved once, then echo and
// canonical mode go off, reads return each byte as it comes (VMIN 1, VTIME 0),
// XON/XOFF flow control and CR-to-LF translation go off. ISIG stays on, so
// Ctrl-C, Ctrl-\ and Ctrl-Z arrive as signals.
//
// Giving back, on every way out:
//   - a normal end, the end of input, and every signal whose default ends the
//     process quietly (Ctrl-C, SIGTERM, SIGHUP, SIGUSR1, ...): the signal
//     watch turns these into InputClosed, the scene loop ends, and the
//     destructor restores the modes, then resets the colours (ESC [ 0 m),
//     shows the cursor (ESC [ ? 25 h) and ends the line if anything stands
//     on it;
//   - a crash, that is every signal whose default dumps core (SIGSEGV,
//     SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGXCPU; SIGXFSZ the
//     signal watch ignores): the handler restores the modes and writes the
//     fixed reset with async-signal-safe calls only, then lets the signal
//     take its course. One the game was started to ignore that another
//     process sends does nothing, and the terminal stays the game's;
//   - Ctrl-Z: the handler gives the terminal back the same way and stops the
//     game.
// The reset string never holds the end up: a terminal that does not take it
// within a short time does not get it. Whenever the game is continued after
// a stop (Ctrl-Z, or SIGSTOP from anyone), the SIGCONT handler takes the
// terminal over again and asks the signal watch for a repaint.
#pragma once

namespace mk {

class TerminalGuard {
 public:
  // `inFd`: the terminal the keys come from, whose modes are set (-1: none).
  // `outFd`: the terminal the screen goes to, whose colours and cursor are
  // reset at the end (-1: none). One guard at a time.
  TerminalGuard(int inFd, int outFd);
  ~TerminalGuard();
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  // Whether the cursor stands at the start of an empty row; if so the end
  // writes no line end. Until told, the guard assumes it does not.
  void setAtFreshLine(bool yes) { atFreshLine_ = yes; }

  // Whether the keyboard side is in the game's modes.
  bool modesSet() const;

 private:
  bool atFreshLine_ = false;
  int outFlags_ = -1;  // the output's file status flags as found
};

}  // namespace mk
