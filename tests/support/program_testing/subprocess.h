#ifndef QUIZ_PROGRAM_TESTING_SUBPROCESS_H_
#define QUIZ_PROGRAM_TESTING_SUBPROCESS_H_

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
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
  // Where set, the program's standard error in place of a pipe.
  int error_fd = -1;
};

struct Result {
  int exit_status = -1;  // -1 when the process did not exit normally
  int signal = 0;        // the signal that ended it, if any
  std::string output;    // only for Output::kPipe
  std::string error;     // only without Run::error_fd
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

// The systems a test is for. A test for POSIX systems only begins by asking
// RunsHere(RunsOn::kPosixOnly) and is skipped, visibly, under Wine.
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

// A started process, reaped here alone: the first check that finds it ended
// keeps its status, and nothing waits for it again. One
// still running when its owner goes is killed first.
class ChildProcess {
 public:
  ChildProcess() = default;
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { KillAndReap(); }

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // True once the process has ended; never waits.
  bool Exited();
  // Waits until the process has ended.
  void Wait();
  // Ends it with SIGKILL if it has not ended yet.
  void Kill();

  // What the end was, once Exited() or Wait() has seen it.
  int exit_status() const;  // -1 when it did not exit normally
  int signal() const;       // the signal that ended it, if any
  // The processor time it has used so far while it runs, in user and in
  // system mode together, as far as the system has counted it (to its clock
  // tick); nothing once it has been reaped, or where the system does not say
  // (it is read from Linux's /proc).
  std::optional<std::chrono::microseconds> cpu_time_so_far();

 private:
  // Reaps the process if it has ended; with `options` 0, once it has.
  // Returns whether it has ended.
  bool Reap(int options);
  void KillAndReap();

  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
};

// A started program and our ends of its pipes (closed where there is no
// pipe).
struct Child {
  ChildProcess process;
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

// Whether the launcher, if any, writes files of its own as it starts the
// program, as valgrind does: then a file-size limit of zero stops the
// launcher before the program, and the system's count of the bytes that the
// process wrote holds the launcher's writes too. Found out by one run, the
// first time it is asked.
bool LauncherWritesFiles();

// Appends what `fd` gives to `text` until `done(text)` holds; false if the
// stream ends first or stays silent for long.
bool ReadUntil(int fd, std::string& text,
               const std::function<bool(const std::string&)>& done);

// What `fd` gives up to its end, or up to a long silence.
std::string ReadToEnd(int fd);

}  // namespace quiz_test

#endif  // QUIZ_PROGRAM_TESTING_SUBPROCESS_H_
