# Builds the quiz for 64-bit PC Linux (x86-64) with the compiler of that name,
# Debian's native one on amd64 (package g++): the release's static program,
# whatever compiler a plain build would choose.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER x86_64-linux-gnu-g++)
