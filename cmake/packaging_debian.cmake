# SPDX-License-Identifier: MIT
# Debian packages: libksfontmgr0 (the run-time library), libksfontmgr-dev
# (headers, link name, CMake and pkg-config files) and ksfont (the tool),
# written by `make package` to build/packages. Configure with
# -DCMAKE_INSTALL_PREFIX=/usr (the Makefile does) so that the library lands
# in Debian's multiarch folder. They pass lintian without an override.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
list(APPEND CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KSFONTMGR_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(KSFONTMGR_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/packaging/debian)
set(KSFONTMGR_DEBIAN_BUILD_DIR ${PROJECT_BINARY_DIR}/debian)

# The changelog of every package, from CHANGELOG.md; its top entry gives the
# packages' version (0.1.0-1, or 0.1.0+dev-1 while there are unreleased
# changes).
set(KSFONTMGR_DEBIAN_REVISION 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${KSFONTMGR_DEBIAN_DIR}/changelog.py)
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${KSFONTMGR_DEBIAN_DIR}/changelog.py ${PROJECT_SOURCE_DIR}/CHANGELOG.md
    ${PROJECT_VERSION} ${KSFONTMGR_DEBIAN_REVISION} ${KSFONTMGR_MAINTAINER}
    ${KSFONTMGR_DEBIAN_BUILD_DIR}/changelog.Debian.gz
  OUTPUT_VARIABLE KSFONTMGR_DEBIAN_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The Debian changelog cannot be written from CHANGELOG.md")
endif()
string(REGEX REPLACE "-${KSFONTMGR_DEBIAN_REVISION}$" "" CPACK_DEBIAN_PACKAGE_VERSION ${KSFONTMGR_DEBIAN_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KSFONTMGR_DEBIAN_REVISION})
configure_file(${KSFONTMGR_DEBIAN_DIR}/copyright ${KSFONTMGR_DEBIAN_BUILD_DIR}/copyright @ONLY)

# The tool's and the dev package's dependency on the library is exact: they
# come from the same build.
set(KSFONTMGR_EXACT_LIBRARY "libksfontmgr0 (= ${KSFONTMGR_DEBIAN_VERSION})")

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libksfontmgr0)
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION
  "font manager library for CAD data-exchange hosts\nIndexes font files with FreeType, resolves CAD font names to font keys,\nanswers metric questions and draws text through the host's OpenGL.")
# What hosts built against the library depend on (dpkg-shlibdeps reads it):
# below 1.0 every minor version may change the interface under the same
# soname, so a host needs this version or a later one of the same minor.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  math(EXPR next_minor "${PROJECT_VERSION_MINOR} + 1")
  set(KSFONTMGR_NEXT_INTERFACE "0.${next_minor}~")
else()
  math(EXPR next_major "${PROJECT_VERSION_MAJOR} + 1")
  set(KSFONTMGR_NEXT_INTERFACE "${next_major}~")
endif()
file(WRITE ${KSFONTMGR_DEBIAN_BUILD_DIR}/shlibs
  "libksfontmgr 0 libksfontmgr0 (>= ${CPACK_DEBIAN_PACKAGE_VERSION}), libksfontmgr0 (<< ${KSFONTMGR_NEXT_INTERFACE})\n")
# ldconfig runs through dpkg's trigger. CPack would add maintainer scripts
# calling it for every package whose libraries it inspects, so it inspects
# none of this one: its dependencies come from dpkg-shlibdeps run by
# debian_depends.cmake when the packages are made.
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${KSFONTMGR_DEBIAN_DIR}/triggers ${KSFONTMGR_DEBIAN_BUILD_DIR}/shlibs)
file(GENERATE OUTPUT ${KSFONTMGR_DEBIAN_BUILD_DIR}/cpack_project_config.cmake
  INPUT ${CMAKE_CURRENT_LIST_DIR}/debian_depends.cmake.in)
set(CPACK_PROJECT_CONFIG_FILE ${KSFONTMGR_DEBIAN_BUILD_DIR}/cpack_project_config.cmake)

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libksfontmgr-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS ${KSFONTMGR_EXACT_LIBRARY})
set(CPACK_DEBIAN_DEV_DESCRIPTION
  "font manager library for CAD data-exchange hosts - development files\nHeaders, the link name, a CMake package and a pkg-config file for building\nhosts of libksfontmgr0. The interface needs only the C++ library.")

set(CPACK_DEBIAN_TOOL_PACKAGE_NAME ksfont)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_TOOL_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps finds the system libraries; the library itself is not
# installed where it looks, so its package is named here.
set(CPACK_DEBIAN_TOOL_PACKAGE_DEPENDS ${KSFONTMGR_EXACT_LIBRARY})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
# Mesa's EGL and its llvmpipe driver are loaded at run time, and only by
# render and sheet: every other command works without them.
set(CPACK_DEBIAN_TOOL_PACKAGE_RECOMMENDS "libegl-mesa0, libgl1-mesa-dri")
set(CPACK_DEBIAN_TOOL_DESCRIPTION
  "command-line host of the ksfontmgr font manager\nksfont lists font families, resolves CAD font names, measures text,\ndraws it through offscreen OpenGL into PNG files and writes outlines as SVG.\n\nOnly the render and sheet commands draw; they need Mesa's EGL and its\nllvmpipe driver (libegl-mesa0, libgl1-mesa-dri), which are recommended.")

# Each package's doc folder: the copyright file and the changelog.
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} upper)
  install(FILES ${KSFONTMGR_DEBIAN_BUILD_DIR}/copyright ${KSFONTMGR_DEBIAN_BUILD_DIR}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME} COMPONENT ${component})
endforeach()
