# Cross-compiles the quiz for 32-bit PC Linux (i686) with Debian's cross
# compiler (package g++-i686-linux-gnu); its programs run natively here.
set(QUIZ_TARGET i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
