# Cross-compiles the quiz for web browsers with Debian's emscripten (package
# emscripten): WebAssembly, with C++ exceptions on for the channel's one
# failure path. web/ puts the program in its page.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
# The link runs emscripten's JavaScript optimizer, which needs Debian's
# Node.js modules (node-acorn in /usr/share/nodejs): a Node.js from
# elsewhere does not look there by itself.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
