#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds and runs the host project against an installed library.
#   host_build.sh install BUILD_DIR PREFIX
#   host_build.sh package CPACK CPACK_CONFIG PACKAGE_DIR
#   host_build.sh unpack PACKAGE_DIR ROOT LIBDIR
#   host_build.sh cmake|pkg-config PREFIX WORK_DIR CXX "CXXFLAGS" FONT_DIR FAMILY
#   host_build.sh shlibdeps PACKAGE_DIR ROOT WORK_DIR CXX "CXXFLAGS"
set -eu
mode=$1
here=$(cd "$(dirname "$0")" && pwd)

case "$mode" in
install)
    rm -rf "$3"
    cmake --install "$2" --prefix "$3" >/dev/null
    ;;
package)
    # A fresh folder each time: the later steps take every package of a
    # name they find, so one of an earlier version must not be left there.
    rm -rf "$4"
    "$2" --config "$3" -B "$4"
    ;;
unpack)
    # The three Debian packages into a scratch root, as dpkg would install
    # them (without running anything), and the files each must bring.
    packages=$2 root=$3 libdir=$4
    rm -rf "$root" && mkdir -p "$root"
    for name in libksfontmgr0 libksfontmgr-dev ksfont; do
        set -- "$packages/${name}"_*.deb
        [ -f "$1" ] || { echo "host_build.sh: no $name package in $packages" >&2; exit 1; }
        dpkg -x "$1" "$root"
    done
    for file in "$libdir/libksfontmgr.so.0" "$libdir/libksfontmgr.so" "$libdir/pkgconfig/ksfontmgr.pc" \
        "$libdir/cmake/ksfontmgr/ksfontmgrConfig.cmake" include/ksfontmgr/version.h bin/ksfont \
        share/man/man1/ksfont.1.gz share/bash-completion/completions/ksfont share/ksfontmgr/cad-fonts.txt; do
        [ -e "$root/usr/$file" ] || { echo "host_build.sh: the packages bring no /usr/$file" >&2; exit 1; }
    done
    ;;
cmake)
    prefix=$2 work=$3 cxx=$4 flags=$5
    rm -rf "$work"
    cmake -S "$here/host" -B "$work" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
    cmake --build "$work" >/dev/null
    "$work/host" "$6" "$7"
    ;;
pkg-config)
    prefix=$2 work=$3 cxx=$4 flags=$5
    rm -rf "$work" && mkdir -p "$work"
    pc_dir=$(dirname "$(find "$prefix" -name ksfontmgr.pc | head -n 1)")
    export PKG_CONFIG_PATH="$pc_dir"
    # The packaged file names /usr; an unpacked tree lies elsewhere.
    pc="pkg-config --define-variable=prefix=$prefix"
    libdir=$($pc --variable=libdir ksfontmgr)
    # shellcheck disable=SC2046,SC2086
    "$cxx" $flags -o "$work/host" "$here/host/host.cpp" $($pc --cflags --libs ksfontmgr) \
        -Wl,-rpath,"$libdir"
    "$work/host" "$6" "$7"
    ;;
shlibdeps)
    # What a host's own package would depend on: dpkg-shlibdeps on a host
    # linked against the library, whose package it reads from a package
    # build folder (the unpacked library package with its control files),
    # as in the source tree of a host package.
    packages=$2 root=$3 work=$4 cxx=$5 flags=$6
    rm -rf "$work" && mkdir -p "$work/debian"
    library=$(echo "$packages"/libksfontmgr0_*.deb)
    dpkg -x "$library" "$work/debian/libksfontmgr0"
    dpkg -e "$library" "$work/debian/libksfontmgr0/DEBIAN"
    printf 'Source: host\n\nPackage: host\nArchitecture: any\n' >"$work/debian/control"
    export PKG_CONFIG_PATH
    PKG_CONFIG_PATH=$(dirname "$(find "$root" -name ksfontmgr.pc | head -n 1)")
    pc="pkg-config --define-variable=prefix=$root/usr"
    mkdir -p "$work/debian/host/usr/bin"
    # shellcheck disable=SC2046,SC2086
    "$cxx" $flags -o "$work/debian/host/usr/bin/host" "$here/host/host.cpp" $($pc --cflags --libs ksfontmgr)
    libdir=$(pkg-config --define-variable=prefix="$work/debian/libksfontmgr0/usr" --variable=libdir ksfontmgr)
    cd "$work"
    depends=$(dpkg-shlibdeps -O -Sdebian/libksfontmgr0 -l"$libdir" debian/host/usr/bin/host)
    echo "$depends"
    # The dependency is the one the library package declares.
    declared=$(sed -n 's/^libksfontmgr 0 //p' debian/libksfontmgr0/DEBIAN/shlibs)
    case "$depends" in
    *"$declared"*) ;;
    *) echo "host_build.sh: the host's dependencies lack the declared '$declared'" >&2; exit 1 ;;
    esac
    ;;
*)
    echo "host_build.sh: unknown mode $mode" >&2
    exit 2
    ;;
esac
