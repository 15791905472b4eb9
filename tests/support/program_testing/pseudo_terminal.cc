/*
 * Runs a program under a pseudo-terminal and keeps a growing copy of everything it shows. Each
 * waiting method polls the terminal through ReadSome while it waits, so the screen text stays
 * current and the program's output keeps flowing.
 */
#include "program_testing/pseudo_terminal.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace quiz_test {
namespace {

// Long enough for Wine to start a program on a busy machine.
constexpr std::chrono::seconds kPatience(60);

}  // namespace

PseudoTerminal::PseudoTerminal(const std::vector<std::string>& command,
                               unsigned short columns) {
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (const std::string& word : command) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  winsize size{};
  size.ws_row = 40;
  size.ws_col = columns;
  int terminal = -1;
  // forkpty makes the terminal the child's controlling terminal and standard streams; if it fails,
  // pid is -1 and started() reports false.
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, &size);
  if (pid == 0) {
    signal(SIGPIPE, SIG_DFL);
    execvp(argv.front(), argv.data());
    // Reached only when execvp fails; 127 is the shell's status for a command that could not be
    // run.
    _exit(127);
  }
  terminal_ = OwnedFd(terminal);
  child_ = ChildProcess(pid);
}

bool PseudoTerminal::Type(const std::string& keys) {
  return write(terminal_.get(), keys.data(), keys.size()) ==
         static_cast<ssize_t>(keys.size());
}

bool PseudoTerminal::WaitFor(const std::string& text, int count) {
  // The deadline is fixed before the loop, so WaitFor gives up after kPatience however much output
  // keeps arriving.
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (Count(text) < count) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ReadSome(std::chrono::milliseconds(100));
  }
  return true;
}

int PseudoTerminal::Count(const std::string& text) const {
  int count = 0;
  // Searching again from one past each match also counts overlapping matches: "aa" in "aaa" counts
  // 2.
  for (auto at = screen_.find(text); at != std::string::npos;
       at = screen_.find(text, at + 1)) {
    ++count;
  }
  return count;
}

bool PseudoTerminal::StillWaiting(std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  for (auto now = std::chrono::steady_clock::now(); now < until;
       now = std::chrono::steady_clock::now()) {
    ReadSome(
        std::chrono::duration_cast<std::chrono::milliseconds>(until - now));
  }
  // By now everything shown within the wait has been read, so the screen is current when this
  // returns.
  return !child_.Exited();
}

int PseudoTerminal::WaitForExit() {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!child_.Exited()) {
    if (std::chrono::steady_clock::now() > deadline) return -1;
    ReadSome(std::chrono::milliseconds(50));
  }
  return child_.exit_status();
}

void PseudoTerminal::ReadSome(std::chrono::milliseconds timeout) {
  pollfd request{terminal_.get(), POLLIN, 0};
  // A timeout or a poll error leaves the screen as it is.
  if (poll(&request, 1, static_cast<int>(timeout.count())) <= 0) return;
  char buffer[4096];
  const ssize_t n = read(terminal_.get(), buffer, sizeof buffer);
  if (n > 0) {
    screen_.append(buffer, static_cast<std::size_t>(n));
  } else {
    // The terminal has closed: nothing more will come.
    std::this_thread::sleep_for(timeout);
  }
}

}  // namespace quiz_test
