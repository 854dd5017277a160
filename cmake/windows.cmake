# SPDX-License-Identifier: MIT
# The Windows build (MinGW-w64, cmake/mingw-w64-x86_64.cmake). A layer's
# src/<layer>/win32/X.cpp replaces src/<layer>/X.cpp (the platform layer's
# system calls, FreeType's way of opening a face); the library is
# KSFONTMGR.dll with the import library libKSFONTMGR.dll.a.
file(GLOB KS_WIN32_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*/win32/*.cpp)
foreach(source ${KS_WIN32_SOURCES})
  get_filename_component(name ${source} NAME)
  get_filename_component(win32_folder ${source} DIRECTORY)
  get_filename_component(layer_folder ${win32_folder} DIRECTORY)
  list(REMOVE_ITEM KSFONTMGR_SOURCES ${layer_folder}/${name})
endforeach()
list(APPEND KSFONTMGR_SOURCES ${KS_WIN32_SOURCES})

# The host's names of the functions that take text (wchar_t there, char16_t
# inside): jumps to the library's own, whose names the export list leaves out.
enable_language(ASM)
set(KS_HOST_TEXT_NAMES ${PROJECT_SOURCE_DIR}/src/platform/win32/host_text_names.S)
list(APPEND KSFONTMGR_SOURCES ${KS_HOST_TEXT_NAMES})
file(STRINGS ${KS_HOST_TEXT_NAMES} KS_HOST_TEXT_LINES REGEX "^ *host_name ")
set(KS_OWN_TEXT_NAMES)
foreach(line ${KS_HOST_TEXT_LINES})
  string(REGEX REPLACE "^ *host_name [^,]+, *([^ ]+) *$" "\\1" own "${line}")
  string(APPEND KS_OWN_TEXT_NAMES "    ${own};\n")
endforeach()
file(READ ${PROJECT_SOURCE_DIR}/src/exports.map KS_EXPORTS_MAP)
string(REPLACE "  local:\n" "  local:\n${KS_OWN_TEXT_NAMES}" KS_EXPORTS_MAP "${KS_EXPORTS_MAP}")
set(KSFONTMGR_EXPORTS_MAP ${PROJECT_BINARY_DIR}/exports-windows.map)
file(WRITE ${KSFONTMGR_EXPORTS_MAP} "${KS_EXPORTS_MAP}")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${KS_HOST_TEXT_NAMES} ${PROJECT_SOURCE_DIR}/src/exports.map)
# SHGetSpecialFolderPathW; the owners and ACLs of the font index's files.
set(KSFONTMGR_SYSTEM_LIBS shell32 advapi32)
# The W forms of the system calls, Windows 8's file calls, no min/max macros.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0602
  # C99 printf (%zu) instead of the old C runtime's.
  __USE_MINGW_ANSI_STDIO=1)

# Programs find the DLLs beside them: every executable and the library go to
# bin/, with the C++ runtime DLLs of the compiler.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
  OUTPUT_VARIABLE KS_LIBSTDCXX_DLL OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_seh-1.dll
  OUTPUT_VARIABLE KS_LIBGCC_DLL OUTPUT_STRIP_TRAILING_WHITESPACE)
find_file(KS_WINPTHREAD_DLL libwinpthread-1.dll PATHS /usr/${KS_MINGW_TRIPLET}/lib NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(KS_WINDOWS_RUNTIME_DLLS ${KS_LIBSTDCXX_DLL} ${KS_LIBGCC_DLL} ${KS_WINPTHREAD_DLL})
file(COPY ${KS_WINDOWS_RUNTIME_DLLS} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

# Paths compiled into tests and tools are Windows paths: Wine's Z: is "/".
function(ks_native_path out path)
  set(${out} "Z:${path}" PARENT_SCOPE)
endfunction()

function(ks_windows_library target)
  # The PE linker ignores visibility; the version script (src/exports.map)
  # picks the exports from what KSFONTMGR_API marks, as it does for the .so.
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME KSFONTMGR IMPORT_PREFIX lib)
endfunction()
