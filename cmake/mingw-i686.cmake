# Cross toolchain for the 32-bit Windows programs (Debian's mingw-w64, posix thread model).
# The Windows-side libraries built by scripts/setup.sh are found through OSTRAVEL_MINGW_DEPS.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

if(NOT OSTRAVEL_MINGW_DEPS AND DEFINED ENV{OSTRAVEL_MINGW_DEPS})
  set(OSTRAVEL_MINGW_DEPS "$ENV{OSTRAVEL_MINGW_DEPS}")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32 ${OSTRAVEL_MINGW_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# SSE arithmetic so float results match the host build bit for bit; static so the folder
# ships no mingw runtime DLLs.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
