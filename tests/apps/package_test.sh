#!/usr/bin/env bash
# The Debian package: CPack writes belongingsbook_<version>_<arch>.deb,
# which holds the installed files and nothing else (no tests), depends on
# the ncursesw runtime, and whose programs run once unpacked.
# Usage: package_test.sh CPACK BUILD_DIR VERSION
set -u
here=$(cd "$(dirname "$0")" && pwd)
cpack=${1:?usage: $0 CPACK BUILD_DIR VERSION}
build=$2
version=$3
for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

"$cpack" --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$work/belongingsbook_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack wrote: $(ls "$work")"

contents=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./usr/||' | LC_ALL=C sort)
[ "$contents" = "$(LC_ALL=C sort "$here/installed_files.txt")" ] ||
  fail "the package should hold exactly installed_files.txt under /usr, it holds: $contents"

[ "$(dpkg-deb -f "$deb" Package)" = belongingsbook ] || fail "package name $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libncursesw6 libtinfo6 libc6 libstdc++6; do
  [[ ", $depends," == *", $library "* ]] || fail "Depends should name $library: $depends"
done
[[ "$depends" != *gtest* && "$depends" != *gmock* && "$depends" != *sqlite* ]] ||
  fail "Depends names a test or benchmark library: $depends"

dpkg-deb -x "$deb" "$work/root"
for program in kardo cavel utility; do
  [ "$("$work/root/usr/bin/$program" --version)" = "$program (BelongingsBook) $version" ] ||
    fail "the packaged $program does not run"
done
echo "package test passed: $(basename "$deb"), Depends: $depends"
