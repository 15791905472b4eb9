# What every cross build for Linux shares, included by its toolchain file
# after it has set QUIZ_TARGET (Debian's triplet, whose cross compiler is
# TRIPLET-g++ and whose libraries are under /usr/TRIPLET),
# CMAKE_SYSTEM_PROCESSOR and, for a processor this machine cannot run,
# QUIZ_QEMU (the qemu-user program that runs its programs, the tests among
# them).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${QUIZ_TARGET}-gcc)
set(CMAKE_CXX_COMPILER ${QUIZ_TARGET}-g++)
if(QUIZ_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUIZ_QEMU} -L /usr/${QUIZ_TARGET})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${QUIZ_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
