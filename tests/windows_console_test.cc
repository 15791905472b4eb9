// quiz.exe at a real console: Wine gives a console program started at a
// pseudo-terminal a console of its own, which shows the program's lines and
// takes the keys typed at the terminal. Wine's console draws with terminal
// escape sequences and wraps long lines, so the screen is searched for texts,
// not compared byte for byte.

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

namespace {

// Long enough for Wine to start quiz.exe on a busy machine.
constexpr std::chrono::seconds kPatience(60);

class WineConsole {
 public:
  WineConsole() {
    winsize size{};
    size.ws_row = 40;
    size.ws_col = 132;
    pid_ = forkpty(&terminal_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      signal(SIGPIPE, SIG_DFL);
      execl(QUIZ_LAUNCHER, QUIZ_LAUNCHER, QUIZ_PATH,
            static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  WineConsole(const WineConsole&) = delete;
  WineConsole& operator=(const WineConsole&) = delete;
  ~WineConsole() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (terminal_ >= 0) close(terminal_);
  }

  bool started() const { return pid_ > 0 && terminal_ >= 0; }

  void Type(const std::string& keys) {
    ASSERT_EQ(write(terminal_, keys.data(), keys.size()),
              static_cast<ssize_t>(keys.size()));
  }

  // Waits until the screen has shown `text` `count` times in all.
  bool WaitFor(const std::string& text, int count = 1) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (Count(text) < count) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      ReadSome(100);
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
    ReadSome(500);
    int status = 0;
    return waitpid(pid_, &status, WNOHANG) == 0;
  }

  // The exit status once the program has ended, -1 if it did not.
  int WaitForExit() {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      ReadSome(50);
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
    }
    return -1;
  }

  const std::string& screen() const { return screen_; }

 private:
  void ReadSome(int timeout_ms) {
    pollfd request{terminal_, POLLIN, 0};
    if (poll(&request, 1, timeout_ms) <= 0) {
      return;
    }
    char buffer[4096];
    const ssize_t n = read(terminal_, buffer, sizeof buffer);
    if (n > 0) {
      screen_.append(buffer, static_cast<std::size_t>(n));
    } else {
      // The terminal has closed: nothing more will come.
      std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    }
  }

  int terminal_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  std::string screen_;
};

TEST(WindowsConsole, TypedAnswersAreScoredAndCtrlZEnterGivesAnEmptyAnswer) {
  WineConsole console;
  ASSERT_TRUE(console.started());

  // Question 1 is on the screen before anything is typed.
  ASSERT_TRUE(console.WaitFor("D: Mainframe")) << console.screen();
  EXPECT_TRUE(console.StillWaiting());
  EXPECT_EQ(console.Count("Question 2:"), 0);
  console.Type("C\r");
  ASSERT_TRUE(console.WaitFor("Question 2: What does a counter do? (3C)"))
      << console.screen();

  // Ctrl-Z then Enter: one empty answer, and question 2 again.
  ASSERT_TRUE(
      console.WaitFor("D: A tracker that keeps count of how many "
                      "times a loop is repeated"))
      << console.screen();
  console.Type("\x1a\r");
  ASSERT_TRUE(console.WaitFor("Question 2: What does a counter do? (3C)", 2))
      << console.screen();
  // The input has not ended for good: the next line is read as usual.
  EXPECT_TRUE(console.StillWaiting());
  EXPECT_EQ(console.Count("Question 3:"), 0);
  console.Type("d\r");
  ASSERT_TRUE(console.WaitFor("Question 3:")) << console.screen();

  for (const char* answer :
       {"A\r", "C\r", "B\r", "B\r", "D\r", "B\r", "A\r", "D\r"}) {
    console.Type(answer);
  }
  ASSERT_TRUE(console.WaitFor("Your grade is: 29/30 so your percent is 96.67%"))
      << console.screen();
  EXPECT_EQ(console.Count("You got the answer wrong"), 0) << console.screen();

  // The closing pause lasts until Enter.
  EXPECT_TRUE(console.StillWaiting());
  console.Type("\r");
  EXPECT_EQ(console.WaitForExit(), 0) << console.screen();
}

}  // namespace
