# Cross-building for 64-bit Windows with Debian's MinGW-w64 toolchain, posix threads
# (so the standard library's threads and mutexes work).
#
# PINEFALL_WINDOWS_LIBS names the folder the Windows libraries were installed in
# (tools/windows/build-libs.sh); packages and libraries are looked up there and in
# the MinGW root only, never among the machine's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PINEFALL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PINEFALL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PINEFALL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PINEFALL_MINGW_TRIPLE}-windres)

# Try-compiles read this file again: hand them the libraries' folder too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PINEFALL_WINDOWS_LIBS)
set(CMAKE_FIND_ROOT_PATH /usr/${PINEFALL_MINGW_TRIPLE} ${PINEFALL_WINDOWS_LIBS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
