#!/usr/bin/env bash
# The Debian package as `make package` builds it (packaging/build_package.sh:
# a tree of its own with dpkg-buildflags' hardening flags): it holds the
# installed files, its changelog and lintian overrides and nothing else (no
# tests); its control fields agree with packaging/changelog.Debian; it
# depends on the runtimes its programs link; lintian finds no error and no
# warning in it; hardening-check finds every hardening feature the
# distribution's flags give in its three programs and UTILITY's modules,
# which run once unpacked (UTILITY making a report and a backup with the
# packaged modules); and built again with the same SOURCE_DATE_EPOCH it is the same bytes.
# Usage: package_test.sh SOURCE_DIR VERSION
set -u
here=$(cd "$(dirname "$0")" && pwd)
source_dir=${1:?usage: $0 SOURCE_DIR VERSION}
version=${2:?usage: $0 SOURCE_DIR VERSION}
for tool in dpkg-deb dpkg-shlibdeps dpkg-buildflags dpkg-parsechangelog lintian hardening-check; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (Debian packages dpkg-dev, lintian, devscripts)"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

# build_package LOG: the package of the tree $work/build; prints its path.
build_package() {
  "$source_dir/packaging/build_package.sh" "$source_dir" "$work/build" >"$work/$1" 2>&1 ||
    { cat "$work/$1"; fail "packaging/build_package.sh"; }
  tail -n 1 "$work/$1"
}
deb=$(build_package first.log)
changelog=$source_dir/packaging/changelog.Debian
debian_version=$(dpkg-parsechangelog -l "$changelog" -SVersion)
[ "$deb" = "$work/build/belongingsbook_${debian_version}_$(dpkg --print-architecture).deb" ] ||
  fail "the package should be belongingsbook_${debian_version}_<arch>.deb, it is $deb"

contents=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./usr/||' | LC_ALL=C sort)
expected=$( (cat "$here/installed_files.txt"; printf '%s\n' share/doc/belongingsbook/changelog.Debian.gz \
  share/lintian/overrides/belongingsbook) | LC_ALL=C sort)
[ "$contents" = "$expected" ] ||
  fail "the package should hold installed_files.txt, its changelog and overrides under /usr, it holds: $contents"

[ "$(dpkg-deb -f "$deb" Package)" = belongingsbook ] || fail "package name $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$debian_version" ] ||
  fail "package version $(dpkg-deb -f "$deb" Version), the changelog's newest entry is $debian_version"
[[ "$debian_version" == "$version"-* ]] ||
  fail "the changelog's newest entry $debian_version is not a revision of version $version"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$(dpkg-parsechangelog -l "$changelog" -SMaintainer)" ] ||
  fail "Maintainer $(dpkg-deb -f "$deb" Maintainer) should sign the changelog's newest entry"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libncursesw6 libtinfo6 libc6 libstdc++6; do
  [[ ", $depends," == *", $library "* ]] || fail "Depends should name $library: $depends"
done
[[ "$depends" != *gtest* && "$depends" != *gmock* && "$depends" != *sqlite* ]] ||
  fail "Depends names a test or benchmark library: $depends"

lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 ||
  { cat "$work/lintian.txt"; fail "lintian reports errors or warnings"; }

dpkg-deb -x "$deb" "$work/root"
# What Debian 12's dpkg-buildflags gives is checked; control-flow
# protection is checked once the distribution's flags ask for it.
hardening_options=()
DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS | grep -q -- -fcf-protection ||
  hardening_options+=(--nocfprotection)
for program in bin/kardo bin/cavel bin/kardo-utility lib/belongingsbook/kardo-utility/reports.so \
  lib/belongingsbook/kardo-utility/phone.so; do
  hardening-check "${hardening_options[@]}" "$work/root/usr/$program" >"$work/hardening.txt" 2>&1 ||
    { cat "$work/hardening.txt"; fail "the packaged $program lacks hardening"; }
done
# The archive's module is built with the same flags, but every buffer it
# copies, reads or writes has its size known only when it runs, so the
# compiler has no call to fortify there and hardening-check finds none.
hardening-check "${hardening_options[@]}" --nofortify "$work/root/usr/lib/belongingsbook/kardo-utility/archive.so" \
  >"$work/hardening.txt" 2>&1 || { cat "$work/hardening.txt"; fail "the packaged archive.so lacks hardening"; }
for program in kardo cavel; do
  [ "$("$work/root/usr/bin/$program" --version)" = "$program (BelongingsBook) $version" ] ||
    fail "the packaged $program does not run"
done
[ "$("$work/root/usr/bin/kardo-utility" --version)" = "utility (BelongingsBook) $version" ] ||
  fail "the packaged kardo-utility does not run"
# Its reports are made in the packaged module, beside the program.
mkdir "$work/data"
cp "$source_dir/tests/fixtures/catalog-small/"* "$work/data/"
BELONGINGSBOOK_DATA=$work/data HOME=$work "$work/root/usr/bin/kardo-utility" report pdf "$work/claim.pdf" \
  >"$work/report.txt" 2>&1 || { cat "$work/report.txt"; fail "the packaged kardo-utility makes no report"; }
# Its backups are written and read in the packaged archive's module.
BELONGINGSBOOK_DATA=$work/data HOME=$work "$work/root/usr/bin/kardo-utility" backup "$work/backup.tar.gz" \
  >"$work/backup.txt" 2>&1 &&
  BELONGINGSBOOK_DATA=$work/data HOME=$work "$work/root/usr/bin/kardo-utility" backup --list "$work/backup.tar.gz" \
  >>"$work/backup.txt" 2>&1 || { cat "$work/backup.txt"; fail "the packaged kardo-utility makes or reads no backup"; }

# Built again a second later, the programs linked and the documents
# compressed anew: the same bytes.
mv "$deb" "$work/first.deb"
rm -f "$work/build/bin/"* "$work/build/docs/man/"*.gz "$work/build/docs/doc/"*.gz
sleep 1
deb=$(build_package second.log)
cmp "$work/first.deb" "$deb" || fail "two builds with one SOURCE_DATE_EPOCH gave different packages"
echo "package test passed: $(basename "$deb"), Depends: $depends"
