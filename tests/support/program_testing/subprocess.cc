/*
 * Starts the program under test, through an optional wrapper and launcher, with its standard
 * streams wired as a Run describes. StartQuizProcess builds the pipes and spawn actions and hands
 * our pipe ends to a Child. RunQuizProcess then feeds input and drains output and error in one
 * poll loop until the process exits. ChildProcess reaps its process once and keeps the status, and
 * OwnedFd closes descriptors as they go.
 */
#include "program_testing/subprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "program_testing/built_for.h"

// POSIX leaves declaring it to the program.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace quiz_test {
namespace {

// Throws with the system's message for errno, so each call site states only what it tried.
void Check(bool ok, const char* what) {
  if (!ok)
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// A pipe whose ends close with it, unless they are moved out first.
struct Pipe {
  OwnedFd read_end;
  OwnedFd write_end;
  Pipe() {
    int fds[2];
    // O_CLOEXEC keeps every pipe end out of the spawned program except the copies dup2 installs as
    // its standard streams, which do not carry the flag.
    Check(::pipe2(fds, O_CLOEXEC) == 0, "pipe");
    read_end = OwnedFd(fds[0]);
    write_end = OwnedFd(fds[1]);
  }
};

// Writes what the child can take of the rest of `input`; closes the pipe
// once all of it is written or the child has stopped reading.
void Feed(OwnedFd& fd, const std::string& input, std::size_t& written) {
  const ssize_t n =
      ::write(fd.get(), input.data() + written, input.size() - written);
  if (n > 0) written += static_cast<std::size_t>(n);
  // EAGAIN only means the pipe is full for now; any other error ends the feeding as if all were
  // written, so the pipe is closed below.
  if (n < 0 && errno != EAGAIN) written = input.size();  // reader gone
  if (written == input.size()) fd.Close();
}

// Appends what the non-blocking pipe holds now to `text`; closes the pipe
// at its end.
void Drain(OwnedFd& fd, std::string& text) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    // EAGAIN means the pipe is empty for now and stays open; end of file or any other error closes
    // it, so later polls skip it.
    if (n == 0 || errno != EAGAIN) fd.Close();
    return;
  }
}

}  // namespace

const char* QuizPath() {
  const char* const given = std::getenv("QUIZ_PROGRAM");
  return given != nullptr && *given != '\0' ? given : kBuiltFor.program;
}

std::vector<std::string> Launcher() {
  const char* launcher = kBuiltFor.launcher;
  // Unlike QUIZ_PROGRAM, a set but empty QUIZ_LAUNCHER overrides the built-in launcher and means
  // none.
  if (const char* const given = std::getenv("QUIZ_LAUNCHER")) launcher = given;
  std::vector<std::string> words;
  std::istringstream text(launcher);
  // Words split at any whitespace; quoting is not understood, so no word can hold a space.
  for (std::string word; text >> word;) words.push_back(word);
  return words;
}

std::vector<std::string> QuizCommand() {
  std::vector<std::string> command = Launcher();
  command.emplace_back(QuizPath());
  return command;
}

bool TargetIsWindows() { return kBuiltFor.windows; }

bool RunsHere(RunsOn systems) {
  return systems == RunsOn::kEverySystem || !TargetIsWindows();
}

OwnedFd::OwnedFd(OwnedFd&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

OwnedFd& OwnedFd::operator=(OwnedFd&& other) noexcept {
  // Without this check, moving an object into itself would close the descriptor it keeps.
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void OwnedFd::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// The source is left with pid -1, so its destructor neither kills nor reaps anything.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      ended_(other.ended_),
      status_(other.status_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    // Any process held before is killed and reaped first, so no child is left behind unreaped.
    KillAndReap();
    pid_ = std::exchange(other.pid_, -1);
    ended_ = other.ended_;
    status_ = other.status_;
  }
  return *this;
}

bool ChildProcess::Reap(int options) {
  // Once ended, the kept status is returned without calling waitpid again, since the id may then
  // belong to another process.
  if (ended_ || pid_ <= 0) return ended_;
  pid_t reaped = -1;
  // EINTR is retried and any other waitpid error throws. With WNOHANG, waitpid returns 0 while the
  // child runs, which leaves ended_ false.
  while ((reaped = ::waitpid(pid_, &status_, options)) < 0) {
    Check(errno == EINTR, "waitpid");
  }
  ended_ = reaped == pid_;
  return ended_;
}

bool ChildProcess::Exited() { return Reap(WNOHANG); }

void ChildProcess::Wait() { Reap(0); }

void ChildProcess::Kill() {
  // Once reaped, the id may be another process's.
  if (pid_ > 0 && !Exited()) ::kill(pid_, SIGKILL);
}

void ChildProcess::KillAndReap() {
  if (pid_ <= 0 || ended_) return;
  // A zombie takes the signal harmlessly: its id is not free before this.
  ::kill(pid_, SIGKILL);
  while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
  }
  ended_ = true;
}

int ChildProcess::exit_status() const {
  return ended_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

int ChildProcess::signal() const {
  return ended_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0;
}

std::optional<std::chrono::microseconds> ChildProcess::cpu_time_so_far() {
  if (pid_ <= 0 || ended_) return std::nullopt;
  std::ifstream file("/proc/" + std::to_string(pid_) + "/stat");
  const std::string stat{std::istreambuf_iterator<char>(file),
                         std::istreambuf_iterator<char>()};
  // The program's name, in parentheses, may hold spaces; the fields after
  // it are the state (the third), ..., user time (the 14th) and system time
  // (the 15th), in clock ticks.
  const std::size_t name_end = stat.rfind(')');
  // Without a closing parenthesis, as when the stat file could not be read, there are no fields to
  // take.
  if (name_end == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(name_end + 1));
  std::string field;
  // The fields read here are the 3rd to the 13th, which leaves the 14th, user time, next.
  for (int skipped = 3; skipped < 14 && fields >> field; ++skipped) {
  }
  long long user = -1;
  long long system = -1;
  if (!(fields >> user >> system)) return std::nullopt;
  const long ticks_per_second = ::sysconf(_SC_CLK_TCK);
  if (ticks_per_second <= 0) return std::nullopt;
  // Example: at 100 ticks a second, 150 user and 50 system ticks give 200 * 1000000 / 100 =
  // 2000000 microseconds.
  return std::chrono::microseconds((user + system) * 1000000 /
                                   ticks_per_second);
}

Child StartQuizProcess(const Run& run) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);

  Pipe input;
  Pipe output;
  Pipe error;
  switch (run.input_kind) {
    case Input::kPipe:
      posix_spawn_file_actions_adddup2(&actions, input.read_end.get(),
                                       STDIN_FILENO);
      break;
    case Input::kDirectory:
      posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/",
                                       O_RDONLY | O_DIRECTORY, 0);
      break;
    case Input::kClosed:
      posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
      break;
    case Input::kWriteOnly:
      posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null",
                                       O_WRONLY, 0);
      break;
    case Input::kFile:
      posix_spawn_file_actions_addopen(&actions, STDIN_FILENO,
                                       run.input_file.c_str(), O_RDONLY, 0);
      break;
  }
  switch (run.output_kind) {
    case Output::kPipe:
    // kPipeWithoutReader gets the same pipe as kPipe; its read end is closed before the spawn, so
    // the program writes into a pipe that nobody reads.
    case Output::kPipeWithoutReader:
      posix_spawn_file_actions_adddup2(&actions, output.write_end.get(),
                                       STDOUT_FILENO);
      break;
    case Output::kFullDisk:
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full",
                                       O_WRONLY, 0);
      break;
    case Output::kClosed:
      posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
      break;
    case Output::kReadOnly:
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null",
                                       O_RDONLY, 0);
      break;
    case Output::kFile:
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO,
                                       run.output_file.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
      break;
  }
  if (run.non_blocking) {
    // The program's own file descriptions, shared with it.
    for (const int fd : {input.read_end.get(), output.write_end.get()}) {
      Check(::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) == 0,
            "fcntl");
    }
  }
  if (run.output_pipe_size > 0) {
    Check(
        ::fcntl(output.read_end.get(), F_SETPIPE_SZ, run.output_pipe_size) >= 0,
        "F_SETPIPE_SZ");
  }
  posix_spawn_file_actions_adddup2(
      &actions, run.error_fd >= 0 ? run.error_fd : error.write_end.get(),
      STDERR_FILENO);

  // The child starts with the signals of failed writes at their default, as
  // from a shell.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t default_signals;
  sigemptyset(&default_signals);
  sigaddset(&default_signals, SIGPIPE);
  sigaddset(&default_signals, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &default_signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  // The command line is the wrapper, then the launcher's words and the program's path, then the
  // run's arguments; posix_spawnp looks up its first word in PATH.
  std::vector<std::string> arguments = run.wrapper;
  for (std::string& word : QuizCommand()) arguments.push_back(std::move(word));
  arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  if (run.output_kind == Output::kPipeWithoutReader) output.read_end.Close();
  // With error_fd given, the error pipe goes unused; closing its read end here leaves child.error
  // closed, so polling skips it.
  if (run.error_fd >= 0) error.read_end.Close();

  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv.front(), &actions, &attributes,
                                   argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    // posix_spawnp returns its error number instead of setting errno, so the number is copied
    // there for Check to report.
    errno = spawned;
    Check(false, "posix_spawn");
  }
  // Unless input is a pipe, our write end has nothing to feed and is closed.
  if (run.input_kind != Input::kPipe) input.write_end.Close();

  // Our own writes to a program that has stopped reading must not kill us.
  signal(SIGPIPE, SIG_IGN);
  // The ends the program was given stay in the Pipe objects and close when this returns, so our
  // side holds no writer of the output pipes and their reads can reach end of file.
  Child child;
  child.process = ChildProcess(pid);
  child.input = std::move(input.write_end);
  child.output = std::move(output.read_end);
  child.error = std::move(error.read_end);
  return child;
}

namespace {

// Long enough for a start under Wine on a busy machine.
constexpr std::chrono::seconds kRunTimeLimit(60);

void Record(const ChildProcess& process, Result& result) {
  result.exit_status = process.exit_status();
  result.signal = process.signal();
}

}  // namespace

void WaitForExit(Child& child, Result& result) {
  child.process.Wait();
  Record(child.process, result);
}

Result RunQuizProcess(const Run& run) {
  Child child = StartQuizProcess(run);
  Result result;
  std::size_t written = 0;
  // Empty input closes the pipe at once, so the program sees end of input on its first read.
  if (run.input.empty()) child.input.Close();
  for (const OwnedFd* fd : {&child.input, &child.output, &child.error}) {
    // Non-blocking ends let Feed and Drain take only what is ready, so one slow stream cannot
    // stall the loop.
    if (fd->is_open()) ::fcntl(fd->get(), F_SETFL, O_NONBLOCK);
  }

  // Helpers of a launcher such as wine may keep the pipes open after the
  // program has gone, so the run ends when the program exits, not at the
  // end of its pipes.
  const auto deadline = std::chrono::steady_clock::now() + kRunTimeLimit;
  while (!child.process.Exited()) {
    if (std::chrono::steady_clock::now() > deadline) {
      // The loop goes on after the kill, and the next Exited() reaps the process.
      child.process.Kill();
      continue;
    }
    // A closed end has descriptor -1, which poll ignores and reports no events for.
    std::array<pollfd, 3> polls = {{{child.input.get(), POLLOUT, 0},
                                    {child.output.get(), POLLIN, 0},
                                    {child.error.get(), POLLIN, 0}}};
    if (::poll(polls.data(), polls.size(), 20) < 0) {
      Check(errno == EINTR, "poll");
      continue;
    }
    if (polls[0].revents != 0) Feed(child.input, run.input, written);
    if (polls[1].revents != 0) Drain(child.output, result.output);
    if (polls[2].revents != 0) Drain(child.error, result.error);
  }
  Record(child.process, result);
  // Output still in the pipes when the process ended is collected here; Drain takes what is there
  // now without waiting for end of file.
  if (child.output.is_open()) Drain(child.output, result.output);
  if (child.error.is_open()) Drain(child.error, result.error);
  return result;
}

bool LauncherWritesFiles() {
  // The static initializer runs the probe once per test program; later calls return the kept
  // answer.
  static const bool writes = [] {
    if (Launcher().empty()) return false;
    // The program writes only to its pipes, which no file-size limit binds.
    const Result result =
        RunQuizProcess({.wrapper = {"prlimit", "--fsize=0", "--"}});
    // SIGXFSZ can come only from a write to a file, and the program writes to none.
    return result.signal == SIGXFSZ;
  }();
  return writes;
}

bool ReadUntil(int fd, std::string& text,
               const std::function<bool(const std::string&)>& done) {
  while (!done(text)) {
    pollfd request{fd, POLLIN, 0};
    // Twenty seconds without data, or a poll error, ends the read as a failure.
    if (::poll(&request, 1, 20000) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

std::string ReadToEnd(int fd) {
  std::string text;
  // done never holds, so reading stops only at the end of the stream or after a long silence; the
  // false result is dropped.
  ReadUntil(fd, text, [](const std::string&) { return false; });
  return text;
}

}  // namespace quiz_test
