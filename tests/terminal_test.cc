// The program at a real terminal: a pseudo-terminal in its default (cooked)
// mode, with echo, typed answers and Ctrl-D.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "subprocess.h"

namespace quiz_test {
namespace {

class Terminal {
 public:
  Terminal() {
    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      signal(SIGPIPE, SIG_DFL);
      execl(QuizPath(), QuizPath(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  ~Terminal() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  bool started() const { return pid_ > 0 && master_ >= 0; }

  void Type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()),
              static_cast<ssize_t>(keys.size()));
  }

  // Waits until the screen has shown `text` `count` times in all.
  bool WaitFor(const std::string& text, int count = 1) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Count(text) < count) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (!ReadSome(100))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

  int Count(const std::string& text) const {
    int count = 0;
    for (auto at = screen_.find(text); at != std::string::npos;
         at = screen_.find(text, at + 1)) {
      ++count;
    }
    return count;
  }

  // True when the program is still running after a moment's wait.
  bool StillWaiting() {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int status = 0;
    return waitpid(pid_, &status, WNOHANG) == 0;
  }

  // The exit status once the program has ended, -1 if it did not.
  int WaitForExit() {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      ReadSome(10);
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

  const std::string& screen() const { return screen_; }

 private:
  bool ReadSome(int timeout_ms) {
    pollfd request{master_, POLLIN, 0};
    if (poll(&request, 1, timeout_ms) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    screen_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  std::string screen_;
};

TEST(Terminal, TypedAnswersAreScoredAndCtrlDGivesAnEmptyAnswer) {
  Terminal terminal;
  ASSERT_TRUE(terminal.started());

  // Question 1 is on the screen before anything is typed.
  ASSERT_TRUE(terminal.WaitFor("D: Mainframe")) << terminal.screen();
  EXPECT_TRUE(terminal.StillWaiting());
  terminal.Type("C\r");
  ASSERT_TRUE(terminal.WaitFor("Question 2: What does a counter do? (3C)"))
      << terminal.screen();

  // Ctrl-D on an empty line: an empty answer, and question 2 again.
  terminal.Type("\x04");
  ASSERT_TRUE(terminal.WaitFor("Question 2: What does a counter do? (3C)", 2))
      << terminal.screen();
  // The end of input is not for good: the program waits for the next answer.
  EXPECT_TRUE(terminal.StillWaiting());
  terminal.Type("d\r");
  ASSERT_TRUE(terminal.WaitFor("Question 3:")) << terminal.screen();

  for (const char* answer :
       {"A\r", "C\r", "B\r", "B\r", "D\r", "B\r", "A\r", "D\r"}) {
    terminal.Type(answer);
  }
  ASSERT_TRUE(
      terminal.WaitFor("Your grade is: 29/30 so your percent is 96.67%"))
      << terminal.screen();

  // The closing pause lasts until Enter.
  EXPECT_TRUE(terminal.StillWaiting());
  terminal.Type("\r");
  EXPECT_EQ(terminal.WaitForExit(), 0);
}

}  // namespace
}  // namespace quiz_test
