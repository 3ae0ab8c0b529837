#!/bin/sh
# Builds the Debian package as a distribution builds it: a build tree of
# its own, without the tests, compiled and linked with the flags
# dpkg-buildflags gives with every hardening feature on (PIE, full RELRO
# and BIND_NOW, _FORTIFY_SOURCE, the stack protector and stack clash
# protection), then CPack. Without SOURCE_DATE_EPOCH the time of the
# newest entry of packaging/changelog.Debian is used, as dpkg-buildpackage
# does, so that the same source gives the same package bytes.
# Usage: build_package.sh SOURCE_DIR BUILD_DIR [JOBS]
# The package is written into BUILD_DIR; its path is the last line printed.
set -eu
source_dir=$(cd "${1:?usage: $0 SOURCE_DIR BUILD_DIR [JOBS]}" && pwd)
build_dir=${2:?usage: $0 SOURCE_DIR BUILD_DIR [JOBS]}
jobs=${3:-$(nproc 2>/dev/null || echo 2)}

for tool in dpkg-buildflags dpkg-parsechangelog dpkg-shlibdeps; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$0: $tool is missing (Debian package dpkg-dev)" >&2; exit 1; }
done

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Asked from the source directory: the flags map its path to "." in what
# the compiler records.
flags() { (cd "$source_dir" && dpkg-buildflags --get "$1"); }
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_dir/packaging/changelog.Debian" -STimestamp)
fi
export SOURCE_DATE_EPOCH

# CMake takes no CPPFLAGS: the preprocessor's flags (_FORTIFY_SOURCE) go
# with the compiler's. The build type None adds no flags of its own.
CXXFLAGS="$(flags CXXFLAGS) $(flags CPPFLAGS)" LDFLAGS="$(flags LDFLAGS)" \
  cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=None -DBB_BUILD_TESTS=OFF
cmake --build "$build_dir" -j "$jobs"
rm -f "$build_dir"/belongingsbook_*.deb
cpack --config "$build_dir/CPackConfig.cmake" -B "$build_dir"
ls "$build_dir"/belongingsbook_*.deb
