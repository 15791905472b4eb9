// Runs commands again and again with the same standard input and with
// standard output on /dev/null, and prints for each command, one line each:
//
//   <median ns> <minimum ns> <largest peak memory in KiB>
//
// of its runs. Usage:
//
//   spawn_bench RUNS {pipe|file} INPUT COMMAND [ARG...] [-- COMMAND [ARG...]]...
//
// With "pipe" the bytes of INPUT are written into a pipe that is then closed;
// with "file" standard input is INPUT itself. The commands take turns, one
// run each per round, so that a noisy machine slows them alike. A run that
// does not end with status 0 stops the benchmark.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Measure {
  std::int64_t nanoseconds;
  long max_rss_kib;
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "spawn_bench: %s: %s\n", what.c_str(),
               std::strerror(errno));
  std::exit(2);
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the command did not read it all
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

Measure RunOnce(std::vector<char*>& command, bool piped,
                const std::string& input_path, const std::string& input) {
  const auto start = std::chrono::steady_clock::now();
  int fds[2] = {-1, -1};
  if (piped && ::pipe(fds) != 0) Fail("pipe");
  const pid_t pid = ::fork();
  if (pid < 0) Fail("fork");
  if (pid == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    const int in =
        piped ? fds[0] : ::open(input_path.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (in < 0 || out < 0 || ::dup2(in, STDIN_FILENO) < 0 ||
        ::dup2(out, STDOUT_FILENO) < 0) {
      _exit(126);
    }
    if (piped) ::close(fds[1]);
    ::execv(command[0], command.data());
    _exit(127);
  }
  if (piped) {
    ::close(fds[0]);
    WriteAll(fds[1], input);
    ::close(fds[1]);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) Fail("wait4");
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    errno = 0;
    Fail(std::string(command[0]) + " did not end with status 0");
  }
  return {std::chrono::duration_cast<std::chrono::nanoseconds>(end - start)
              .count(),
          usage.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr,
                 "usage: spawn_bench RUNS {pipe|file} INPUT COMMAND [ARG...] "
                 "[-- COMMAND [ARG...]]...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const bool piped = std::string_view(argv[2]) == "pipe";
  const std::string input_path = argv[3];
  std::ifstream file(input_path, std::ios::binary);
  if (!file) Fail(input_path);
  const std::string input =
      piped ? std::string(std::istreambuf_iterator<char>(file), {}) : "";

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

  // The parent writes into pipes that a command may leave unread.
  ::signal(SIGPIPE, SIG_IGN);
  std::vector<std::vector<Measure>> measures(commands.size());
  for (int round = 0; round < runs; ++round) {
    for (std::size_t c = 0; c < commands.size(); ++c) {
      measures[c].push_back(RunOnce(commands[c], piped, input_path, input));
    }
  }

  for (std::vector<Measure>& runs_of_one : measures) {
    std::sort(runs_of_one.begin(), runs_of_one.end(),
              [](const Measure& a, const Measure& b) {
                return a.nanoseconds < b.nanoseconds;
              });
    long max_rss = 0;
    for (const Measure& measure : runs_of_one) {
      max_rss = std::max(max_rss, measure.max_rss_kib);
    }
    std::printf("%lld %lld %ld\n",
                static_cast<long long>(
                    runs_of_one[runs_of_one.size() / 2].nanoseconds),
                static_cast<long long>(runs_of_one.front().nanoseconds),
                max_rss);
  }
  return 0;
}
