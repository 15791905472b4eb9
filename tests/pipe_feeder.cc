// pipe_feeder PROGRAM: runs the Windows program PROGRAM (a path without
// quotes) with a Windows anonymous pipe as its standard input, and its own
// standard output and error as the program's. Copies its own standard input
// into the pipe, closes the pipe's writing end at the end of that input,
// waits for the program and exits with its exit status.
//
// Under Wine a program's standard input from a Unix pipe ends with a read of
// no bytes; from this pipe it ends as on Windows, with ERROR_BROKEN_PIPE.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// What failed, with the system's error code, on standard error; the exit
// status then tells the test that the program under test never ran to its end.
int Fail(const char* what) {
  std::fprintf(stderr, "pipe_feeder: %s failed: error %lu\n", what,
               GetLastError());
  return 255;
}

HANDLE InheritableCopy(HANDLE handle) {
  HANDLE copy = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy,
                       0, TRUE, DUPLICATE_SAME_ACCESS)) {
    return nullptr;
  }
  return copy;
}

// Copies `from` into `to` until `from` ends, or until `to` takes no more
// because the program has closed its end.
void Copy(HANDLE from, HANDLE to) {
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    DWORD written = 0;
    if (!WriteFile(to, buffer, got, &written, nullptr) || written != got) {
      return;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pipe_feeder PROGRAM\n");
    return 255;
  }

  // The program inherits the reading end; the writing end stays here, so
  // that the pipe breaks when it is closed.
  SECURITY_ATTRIBUTES inheritable = {};
  inheritable.nLength = sizeof inheritable;
  inheritable.bInheritHandle = TRUE;
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inheritable, 0)) {
    return Fail("CreatePipe");
  }
  if (!SetHandleInformation(write_end, HANDLE_FLAG_INHERIT, 0)) {
    return Fail("SetHandleInformation");
  }

  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = read_end;
  startup.hStdOutput = InheritableCopy(GetStdHandle(STD_OUTPUT_HANDLE));
  startup.hStdError = InheritableCopy(GetStdHandle(STD_ERROR_HANDLE));
  if (startup.hStdOutput == nullptr || startup.hStdError == nullptr) {
    return Fail("DuplicateHandle");
  }
  std::string command_line = std::string("\"") + argv[1] + "\"";
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0,
                      nullptr, nullptr, &startup, &process)) {
    return Fail("CreateProcess");
  }
  CloseHandle(read_end);
  CloseHandle(startup.hStdOutput);
  CloseHandle(startup.hStdError);
  CloseHandle(process.hThread);

  Copy(GetStdHandle(STD_INPUT_HANDLE), write_end);
  CloseHandle(write_end);

  DWORD status = 0;
  if (WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(process.hProcess, &status)) {
    return Fail("waiting for the program");
  }
  return static_cast<int>(status);
}
