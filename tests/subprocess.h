#ifndef QUIZ_TESTS_SUBPROCESS_H_
#define QUIZ_TESTS_SUBPROCESS_H_

#include <string>
#include <vector>

namespace quiz_test {

// What the program's standard input and output are connected to.
enum class Input { kPipe, kDirectory, kClosed, kWriteOnly, kFile };
enum class Output {
  kPipe,
  kPipeWithoutReader,
  kFullDisk,
  kClosed,
  kReadOnly,
  kFile
};

struct Run {
  std::string input;  // written to the input pipe, which is then closed
  Input input_kind = Input::kPipe;
  Output output_kind = Output::kPipe;
  std::vector<std::string> arguments;
  std::string input_file;   // Input::kFile: opened for reading
  std::string output_file;  // Output::kFile: created, or emptied
  // A command that runs the rest of the command line, such as prlimit or
  // strace with their options; looked up in PATH.
  std::vector<std::string> wrapper;
  // The pipes' ends that the program gets are put into non-blocking mode,
  // as another process sharing them might do.
  bool non_blocking = false;
  // The capacity of the output pipe, if not the system's default.
  int output_pipe_size = 0;
};

struct Result {
  int exit_status = -1;  // -1 when the process did not exit normally
  int signal = 0;        // the signal that ended it, if any
  std::string output;    // only for Output::kPipe
  std::string error;
};

// The path of the program under test: the environment's QUIZ_PROGRAM where
// it is set, else the one the tests were built for (QUIZ_PATH).
const char* QuizPath();

// The command, if any, that the program under test is started through, such
// as wine or qemu-aarch64-static with its options: the environment's
// QUIZ_LAUNCHER where it is set (empty for none), else the one the tests
// were built with (QUIZ_LAUNCHER), else none. Its words are split at spaces.
std::vector<std::string> Launcher();

// The command that starts the program under test: the launcher, if any,
// then the program's path.
std::vector<std::string> QuizCommand();

// The systems a test case is for. Each case says so beside itself; a case
// that is not for the program under test is skipped, visibly.
enum class RunsOn { kEverySystem, kPosixOnly };

// Whether the program under test is the Windows build (run under Wine).
bool TargetIsWindows();
bool RunsHere(RunsOn systems);

// A file descriptor, closed when its owner goes.
class OwnedFd {
 public:
  OwnedFd() = default;
  explicit OwnedFd(int fd) : fd_(fd) {}
  OwnedFd(OwnedFd&& other) noexcept;
  OwnedFd& operator=(OwnedFd&& other) noexcept;
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  ~OwnedFd() { Close(); }

  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }
  void Close();

 private:
  int fd_ = -1;
};

// A started program and our ends of its pipes (closed where there is no
// pipe). A child that has not been waited for is killed when it goes.
struct Child {
  Child() = default;
  Child(Child&& other) noexcept;
  Child& operator=(Child&&) = delete;
  ~Child();

  int pid = -1;  // -1 once it has been waited for
  OwnedFd input;
  OwnedFd output;
  OwnedFd error;
};

// Starts the program with its streams connected as `run` says, with SIGPIPE
// and SIGXFSZ at their default actions as from a shell. run.input is not
// written.
Child StartQuizProcess(const Run& run);

// Waits for the child to end; fills exit_status and signal.
void WaitForExit(Child& child, Result& result);

// Runs the program to its end, feeding and draining its pipes concurrently.
Result RunQuizProcess(const Run& run);

}  // namespace quiz_test

#endif  // QUIZ_TESTS_SUBPROCESS_H_
