#!/bin/sh
# Builds and runs the host project against an installed library.
#   host_build.sh install BUILD_DIR PREFIX
#   host_build.sh unpack PACKAGE_DIR ROOT LIBDIR
#   host_build.sh cmake|pkg-config PREFIX WORK_DIR CXX "CXXFLAGS" FONT_DIR FAMILY
set -eu
mode=$1
here=$(cd "$(dirname "$0")" && pwd)

case "$mode" in
install)
    rm -rf "$3"
    cmake --install "$2" --prefix "$3" >/dev/null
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
    libdir=$(pkg-config --variable=libdir ksfontmgr)
    # shellcheck disable=SC2046,SC2086
    "$cxx" $flags -o "$work/host" "$here/host/host.cpp" $(pkg-config --cflags --libs ksfontmgr) \
        -Wl,-rpath,"$libdir"
    "$work/host" "$6" "$7"
    ;;
*)
    echo "host_build.sh: unknown mode $mode" >&2
    exit 2
    ;;
esac
