#include "console/standard_streams.h"
#include "main/program.h"

// Command-line arguments are ignored.
int main() { return quiz::RunProgram(*console::OpenStandardStreams()); }
