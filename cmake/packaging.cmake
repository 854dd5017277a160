# SPDX-License-Identifier: MIT
# `make package` (cpack in the build folder): one package per install
# component. The settings every generator shares come first; each generator
# adds its own block (on Linux: Debian packages).

# Who answers for the packages: the maintainer field, the changelog
# trailers and the copyright file's contact. A distribution that packages
# ksfontmgr itself sets its own.
set(KSFONTMGR_MAINTAINER "The ksfontmgr authors <authors@ksfontmgr.org>" CACHE STRING
  "Maintainer of the packages, as \"Name <address>\"")

set(CPACK_PACKAGE_NAME ksfontmgr)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The ksfontmgr authors")
set(CPACK_PACKAGE_CONTACT ${KSFONTMGR_MAINTAINER})
# No CPACK_PACKAGE_DESCRIPTION_SUMMARY here: the Debian generator would put
# it before every package's description, so that all had one synopsis. Each
# package's description starts with its own.
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
# As distributions ship binaries: without their debugging sections (a tenth
# of the size, and far quicker to compress).
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL library dev)
if(TARGET ksfont)
  list(APPEND CPACK_COMPONENTS_ALL tool)
endif()

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  include(${CMAKE_CURRENT_LIST_DIR}/packaging_debian.cmake)
endif()

include(CPack)
