// Runs commands again and again with one standard input and with standard
// output on /dev/null. Usage:
//
//   spawn_bench RUNS pipe|file INPUT CMD [ARG...] [-- CMD [ARG...]]...
//
// With "pipe" the bytes of INPUT go into a pipe that is then closed; with
// "file" standard input is INPUT itself. The commands take turns, one run
// each per round, so that a noisy machine slows them alike. For each command
// it prints one line: the median and the best wall time of a run in
// nanoseconds, and the largest peak memory (max RSS) in KiB. A run that does
// not end with status 0 stops it.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Measure {
  std::int64_t nanoseconds = 0;
  long max_rss_kib = 0;
};

struct Input {
  bool piped = false;
  std::string path;
  std::string bytes;  // only when piped
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "spawn_bench: %s\n", what.c_str());
  std::exit(2);
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the command left the rest unread
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

[[noreturn]] void StartCommand(char* const* command, const Input& input,
                               int pipe_read_end) {
  ::signal(SIGPIPE, SIG_DFL);
  const int in = input.piped ? pipe_read_end
                             : ::open(input.path.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (in >= 0 && out >= 0 && ::dup2(in, STDIN_FILENO) >= 0 &&
      ::dup2(out, STDOUT_FILENO) >= 0) {
    ::execv(command[0], command);
  }
  _exit(127);
}

Measure RunOnce(const std::vector<char*>& command, const Input& input) {
  const auto start = std::chrono::steady_clock::now();
  int fds[2] = {-1, -1};
  if (input.piped && ::pipe2(fds, O_CLOEXEC) != 0) Fail("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) Fail("fork failed");
  if (pid == 0) StartCommand(command.data(), input, fds[0]);
  if (input.piped) {
    ::close(fds[0]);
    WriteAll(fds[1], input.bytes);
    ::close(fds[1]);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) Fail("wait4 failed");
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Fail(std::string(command[0]) + " did not end with status 0");
  }
  return {
      std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count(),
      usage.ru_maxrss};
}

void PrintSummary(std::vector<Measure> runs) {
  std::sort(runs.begin(), runs.end(), [](const Measure& a, const Measure& b) {
    return a.nanoseconds < b.nanoseconds;
  });
  long max_rss_kib = 0;
  for (const Measure& run : runs) {
    max_rss_kib = std::max(max_rss_kib, run.max_rss_kib);
  }
  std::printf("%lld %lld %ld\n",
              static_cast<long long>(runs[runs.size() / 2].nanoseconds),
              static_cast<long long>(runs.front().nanoseconds), max_rss_kib);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    Fail(
        "usage: spawn_bench RUNS pipe|file INPUT CMD [ARG...] "
        "[-- CMD [ARG...]]...");
  }
  const int rounds = std::atoi(argv[1]);
  if (rounds < 1) Fail("RUNS must be at least 1");
  const std::string_view mode = argv[2];
  if (mode != "pipe" && mode != "file") Fail("the mode is pipe or file");
  Input input;
  input.piped = mode == "pipe";
  input.path = argv[3];
  std::ifstream file(input.path, std::ios::binary);
  if (!file) Fail("cannot read " + input.path);
  if (input.piped) input.bytes.assign(std::istreambuf_iterator<char>(file), {});

  std::vector<std::vector<char*>> commands(1);
  for (int i = 4; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--") {
      commands.back().push_back(nullptr);
      commands.emplace_back();
    } else {
      commands.back().push_back(argv[i]);
    }
  }
  commands.back().push_back(nullptr);

  // A command may leave its input pipe unread.
  ::signal(SIGPIPE, SIG_IGN);
  std::vector<std::vector<Measure>> runs(commands.size());
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t c = 0; c < commands.size(); ++c) {
      runs[c].push_back(RunOnce(commands[c], input));
    }
  }
  for (const std::vector<Measure>& runs_of_command : runs) {
    PrintSummary(runs_of_command);
  }
  return 0;
}
