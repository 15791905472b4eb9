# Cross-compiles the quiz for 32-bit PC Linux (i686) with Debian's cross
# compiler (package g++-i686-linux-gnu). An x86-64 machine runs its programs
# natively only where the kernel runs 32-bit programs (IA32 emulation), which
# some kernels leave out: so no emulator is set, the build makes the quiz
# alone, and packaging/test-release runs it under qemu-i386-static where the
# kernel does not.
set(QUIZ_TARGET i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
