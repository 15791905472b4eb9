#ifndef QUIZ_TESTS_SUBPROCESS_H_
#define QUIZ_TESTS_SUBPROCESS_H_

#include <string>
#include <vector>

namespace quiz_test {

// What the program's standard input and output are connected to.
enum class Input { kPipe, kDirectory, kClosed, kWriteOnly };
enum class Output { kPipe, kPipeWithoutReader, kFullDisk, kClosed, kReadOnly };

struct Run {
  std::string input;  // written to the input pipe, which is then closed
  Input input_kind = Input::kPipe;
  Output output_kind = Output::kPipe;
  std::vector<std::string> arguments;
};

struct Result {
  int exit_status = -1;  // -1 when the process did not exit normally
  int signal = 0;        // the signal that ended it, if any
  std::string output;    // only for Output::kPipe
  std::string error;
};

// The path of the program under test. Built with QUIZ_LAUNCHER defined, the
// program is started through that launcher (such as wine).
const char* QuizPath();

// A started program: our ends of its pipes (-1 where there is no pipe).
struct Child {
  int pid = -1;
  int input = -1;
  int output = -1;
  int error = -1;
};

// Starts the program with its streams connected as `run` says, with SIGPIPE
// at its default action as from a shell. run.input is not written.
Child StartQuiz(const Run& run);

// Waits for the child to end; fills exit_status and signal.
void WaitForExit(const Child& child, Result& result);

// Runs the program to its end, feeding and draining its pipes concurrently.
Result RunQuiz(const Run& run);

}  // namespace quiz_test

#endif  // QUIZ_TESTS_SUBPROCESS_H_
