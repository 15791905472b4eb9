/*
 * Gives a test a named file path under gtest's temporary folder, with the process id in the name
 * so that parallel test processes do not share a file; the file is removed when the object goes.
 */
#ifndef QUIZ_PROGRAM_TESTING_SCRATCH_FILE_H_
#define QUIZ_PROGRAM_TESTING_SCRATCH_FILE_H_

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace quiz_test {

// A file of the test's own in the test's scratch folder, removed at the end.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& name)
      : path_(testing::TempDir() + "quiz_" + std::to_string(::getpid()) + "_" +
              name) {}
  // Not copyable, so only one owner unlinks the path.
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile() { ::unlink(path_.c_str()); }

  const std::string& path() const { return path_; }

  void Write(const std::string& bytes) const {
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  // A file not yet written reads as empty.
  std::string Read() const {
    std::ifstream file(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(file),
            std::istreambuf_iterator<char>()};
  }

 private:
  std::string path_;
};

}  // namespace quiz_test

#endif  // QUIZ_PROGRAM_TESTING_SCRATCH_FILE_H_
