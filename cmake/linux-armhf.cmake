# Cross-compiles the quiz for 32-bit ARM Linux (ARMv7, hard-float) with
# Debian's cross compiler (package g++-arm-linux-gnueabihf); its programs run
# under qemu-user.
set(QUIZ_TARGET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(QUIZ_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
