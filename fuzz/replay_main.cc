// Runs a fuzz target once over each given file, or each file in a given
// folder, without libFuzzer: the checked-in corpus as a regression test.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Defined by the fuzz target that this main runs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size);

namespace {

std::vector<std::filesystem::path> InputsIn(const std::filesystem::path& path) {
  // A path that is not a folder is taken as one input, whether or not it exists.
  if (!std::filesystem::is_directory(path)) return {path};
  std::vector<std::filesystem::path> inputs;
  // Only regular files directly in the folder are inputs; subfolders are not entered.
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  // Sorted so every replay runs the inputs in the same order.
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t runs = 0;
  for (int i = 1; i < argc; ++i) {
    for (const std::filesystem::path& input : InputsIn(argv[i])) {
      std::ifstream file(input, std::ios::binary);
      if (!file) {
        std::fprintf(stderr, "cannot read %s\n", input.c_str());
        // One unreadable input stops the whole replay with status 1.
        return 1;
      }
      const std::string bytes{std::istreambuf_iterator<char>(file), {}};
      // The name goes out before the run, so a crash report follows the name of the input that
      // caused it.
      std::fprintf(stderr, "%s\n", input.c_str());
      LLVMFuzzerTestOneInput(
          reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      ++runs;
    }
  }
  std::fprintf(stderr, "%zu inputs\n", runs);
  // No inputs at all is a failure, so a wrong or empty corpus path does not pass.
  return runs == 0 ? 1 : 0;
}
