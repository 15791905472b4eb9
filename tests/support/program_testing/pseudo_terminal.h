#ifndef QUIZ_PROGRAM_TESTING_PSEUDO_TERMINAL_H_
#define QUIZ_PROGRAM_TESTING_PSEUDO_TERMINAL_H_

#include <chrono>
#include <string>
#include <vector>

#include "program_testing/subprocess.h"

namespace quiz_test {

// A program started at a pseudo-terminal of its own, in the terminal's
// default (cooked) mode with echo: keys are typed at it and its screen is
// read back. The program is killed if it is still running at the end.
class PseudoTerminal {
 public:
  // Starts `command` (the program, then its arguments) at a terminal of
  // `columns` columns, with SIGPIPE at its default as from a shell.
  explicit PseudoTerminal(const std::vector<std::string>& command,
                          unsigned short columns = 80);

  bool started() const { return child_.started() && terminal_.is_open(); }

  // Types the keys, as at the keyboard. Returns false if they did not all go.
  bool Type(const std::string& keys);

  // Waits until the screen has shown `text` `count` times in all; false if
  // it has not after a long while.
  bool WaitFor(const std::string& text, int count = 1);

  // How often the screen has shown `text` so far.
  int Count(const std::string& text) const;

  // True when the program is still running after `wait`.
  bool StillWaiting(std::chrono::milliseconds wait);

  // The exit status once the program has ended, -1 if it did not end in a
  // long while or did not exit normally.
  int WaitForExit();

  // Everything the terminal has shown, escape sequences included.
  const std::string& screen() const { return screen_; }

 private:
  // Appends what the terminal shows within `timeout` to the screen.
  void ReadSome(std::chrono::milliseconds timeout);

  OwnedFd terminal_;
  ChildProcess child_;
  std::string screen_;
};

}  // namespace quiz_test

#endif  // QUIZ_PROGRAM_TESTING_PSEUDO_TERMINAL_H_
