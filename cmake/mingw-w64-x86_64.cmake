# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads, for
# std::thread). The runtime is linked in statically so that each program is
# one file that needs only the system's DLLs; wine runs the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PELMO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PELMO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PELMO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PELMO_MINGW_TRIPLE}-windres)

# The Windows libraries built for this toolchain (OpenSSL, GoogleTest) live
# in one prefix; PELMO_WINDOWS_PREFIX names it.
if(DEFINED ENV{PELMO_WINDOWS_PREFIX} AND NOT PELMO_WINDOWS_PREFIX)
  set(PELMO_WINDOWS_PREFIX $ENV{PELMO_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${PELMO_MINGW_TRIPLE} ${PELMO_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PELMO_WINDOWS_PREFIX)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/wine)
