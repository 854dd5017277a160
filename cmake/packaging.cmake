# `make package` (cpack -G DEB in the build folder): three Debian packages,
# one per install component. Configure with -DCMAKE_INSTALL_PREFIX=/usr (the
# Makefile does) so that the library lands in Debian's multiarch folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ksfontmgr)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ksfontmgr")
set(CPACK_PACKAGE_CONTACT "ksfontmgr maintainers <ksfontmgr@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Font manager for CAD data-exchange hosts")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
# As Debian ships binaries: without their debugging sections (a tenth of the
# size, and far quicker to compress).
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL library dev)
if(TARGET ksfont)
  list(APPEND CPACK_COMPONENTS_ALL tool)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The tool's and the dev package's dependency on the library is exact:
# below 1.0 every minor version may change the interface.
set(KSFONTMGR_EXACT_LIBRARY "libksfontmgr0 (= ${PROJECT_VERSION})")

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libksfontmgr0)
set(CPACK_COMPONENT_LIBRARY_DESCRIPTION
  "Font manager for CAD data-exchange hosts\n Indexes font files with FreeType, resolves CAD font names to font keys,\n answers metric questions and draws text through the host's OpenGL.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libksfontmgr-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS ${KSFONTMGR_EXACT_LIBRARY})
set(CPACK_DEBIAN_DEV_PACKAGE_SHLIBDEPS OFF)
set(CPACK_COMPONENT_DEV_DESCRIPTION
  "Font manager for CAD data-exchange hosts: development files\n Headers, the link name, a CMake package and a pkg-config file.")

set(CPACK_DEBIAN_TOOL_PACKAGE_NAME ksfont)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION utils)
# dpkg-shlibdeps finds the system libraries; the library itself is not
# installed where it looks, so its package is named here.
# Mesa's EGL and its llvmpipe driver are loaded at run time, not linked.
set(CPACK_DEBIAN_TOOL_PACKAGE_DEPENDS "${KSFONTMGR_EXACT_LIBRARY}, libegl-mesa0, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
set(CPACK_COMPONENT_TOOL_DESCRIPTION
  "Command-line host of the ksfontmgr font manager\n ksfont lists font families, resolves CAD font names, measures text,\n draws it through offscreen OpenGL into PNG files and writes outlines as SVG.")

include(CPack)
