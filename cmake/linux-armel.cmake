# Cross-compiles the quiz for 32-bit ARM Linux on the oldest Raspberry Pis
# (Pi 1, Zero, Zero W: an ARMv6 processor, the ARM1176) with Debian's armel
# cross compiler (package g++-arm-linux-gnueabi), whose code is ARMv5TE with
# floating point in software calls, which a static program keeps to itself.
# Its programs run under qemu-user as that processor, so that an instruction
# it lacks fails the tests.
set(QUIZ_TARGET arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR armv6l)
set(QUIZ_QEMU qemu-arm-static -cpu arm1176)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
