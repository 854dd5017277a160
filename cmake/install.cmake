# SPDX-License-Identifier: MIT
# `cmake --install`: the shared library, its public headers, a CMake package
# (find_package(ksfontmgr) gives ksfontmgr::ksfontmgr), a pkg-config file,
# and the ksfont tool with its sample data font file, man page and bash
# completion. Three components, one Debian package each (packaging.cmake):
# library (the run-time library), dev (headers, link name, CMake and
# pkg-config files) and tool (ksfont). Folders follow GNUInstallDirs: with
# the prefix /usr on Debian the library goes to lib/<multiarch triplet>.
include(CMakePackageConfigHelpers)

set(KSFONTMGR_CMAKE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ksfontmgr)
set(KSFONTMGR_PKGCONFIG_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The headers use C++17 (if constexpr); hosts of the package get that level.
target_compile_features(ksfontmgr INTERFACE cxx_std_17)

install(TARGETS ksfontmgr EXPORT ksfontmgrTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT dev
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ksfontmgr ${KSFONTMGR_GENERATED_INCLUDE_DIR}/ksfontmgr
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)

install(EXPORT ksfontmgrTargets NAMESPACE ksfontmgr:: DESTINATION ${KSFONTMGR_CMAKE_INSTALL_DIR} COMPONENT dev)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ksfontmgrConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ksfontmgrConfig.cmake
  INSTALL_DESTINATION ${KSFONTMGR_CMAKE_INSTALL_DIR})
# Below 1.0 a minor version may break the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ksfontmgrConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ksfontmgrConfig.cmake ${PROJECT_BINARY_DIR}/ksfontmgrConfigVersion.cmake
  DESTINATION ${KSFONTMGR_CMAKE_INSTALL_DIR} COMPONENT dev)

# The .pc file is written when it is installed, for the prefix it is
# installed into (cmake --install --prefix, or /usr by cpack), with paths
# relative to ${prefix} as Debian's own are.
foreach(kind LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
    set(KSFONTMGR_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  else()
    set(KSFONTMGR_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()
set(KSFONTMGR_PC_PREFIX "@KSFONTMGR_PC_PREFIX@")
configure_file(${CMAKE_CURRENT_LIST_DIR}/ksfontmgr.pc.in ${PROJECT_BINARY_DIR}/ksfontmgr.pc.in @ONLY)
install(CODE "
  string(MD5 prefix_id \"\${CMAKE_INSTALL_PREFIX}\")
  set(pc \"${PROJECT_BINARY_DIR}/pkgconfig-\${prefix_id}/ksfontmgr.pc\")
  set(KSFONTMGR_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${PROJECT_BINARY_DIR}/ksfontmgr.pc.in\" \"\${pc}\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${KSFONTMGR_PKGCONFIG_INSTALL_DIR}\" TYPE FILE FILES \"\${pc}\")
" COMPONENT dev)

if(TARGET ksfont)
  install(TARGETS ksfont RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tool)
  install(FILES ${PROJECT_SOURCE_DIR}/tools/ksfont/data/cad-fonts.txt
    DESTINATION ${CMAKE_INSTALL_DATADIR}/ksfontmgr COMPONENT tool)
  install(FILES ${PROJECT_SOURCE_DIR}/tools/ksfont/ksfont.bash-completion
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ksfont COMPONENT tool)
  if(TARGET ksfont_man)
    install(FILES $<TARGET_FILE_DIR:ksfont>/ksfont.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tool)
  endif()
endif()
