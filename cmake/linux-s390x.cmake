# Cross-compiles the quiz for IBM Z Linux (s390x, big-endian) with Debian's
# cross compiler (package g++-s390x-linux-gnu); its programs run under
# qemu-user.
set(QUIZ_TARGET s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(QUIZ_QEMU qemu-s390x-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
