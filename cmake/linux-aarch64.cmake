# Cross-compiles the quiz for 64-bit ARM Linux (aarch64) with Debian's cross
# compiler (package g++-aarch64-linux-gnu); its programs run under qemu-user.
set(QUIZ_TARGET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(QUIZ_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
