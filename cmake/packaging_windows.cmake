# SPDX-License-Identifier: MIT
# The Windows package: one zip (`make package-windows`) with KSFONTMGR.dll
# and its import library, the headers, ksfont.exe, the C++ runtime DLLs of
# the compiler beside them (FreeType is linked in), and the licence texts.
set(CPACK_GENERATOR ZIP)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-windows-x86_64)
list(APPEND CPACK_COMPONENTS_ALL licences)

install(FILES ${KS_WINDOWS_RUNTIME_DLLS} DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT library)
find_file(KS_FREETYPE_LICENCE FTL.TXT PATHS ${KS_WINDOWS_DEPS}/src PATH_SUFFIXES freetype-2.12.1+dfsg/docs
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/packaging/windows/LICENCES.txt
  DESTINATION . COMPONENT licences)
install(FILES ${KS_FREETYPE_LICENCE} DESTINATION licences COMPONENT licences)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licences
  RENAME gcc-mingw-w64.copyright COMPONENT licences)
install(FILES /usr/share/doc/mingw-w64-x86-64-dev/copyright DESTINATION licences
  RENAME mingw-w64.copyright COMPONENT licences)
