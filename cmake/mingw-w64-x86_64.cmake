# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix
# thread model: the win32 one of GCC 12 has no std::mutex).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KS_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KS_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KS_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KS_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KS_MINGW_TRIPLET})
# KS_WINDOWS_DEPS: the prefix of the cross-built FreeType and GoogleTest
# (scripts/cross-deps-windows).
if(KS_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${KS_WINDOWS_DEPS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Test programs run under Wine (scripts/wine-run sets the prefix and paths).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
