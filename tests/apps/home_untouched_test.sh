#!/usr/bin/env bash
# After every other test: the home directory they all ran with (HOME, see
# tests/CMakeLists.txt) holds nothing. A program whose test did not name a
# data directory would have written its files there, into the default
# data directory .local/share/belongingsbook. Other tools' caches
# (fontconfig's, when the system's is out of date) are theirs.
# Usage: home_untouched_test.sh HOME_DIR
set -u
home=${1:?usage: $0 HOME_DIR}
[ -d "$home" ] || { echo "FAILED: $home, the tests' home directory, is missing"; exit 1; }
left=$(cd "$home" && find . -mindepth 1 -path ./.cache -prune -o -print | sed 's|^\./||' | LC_ALL=C sort)
if [ -n "$left" ]; then
  echo "FAILED: the tests left these in their home directory $home:"
  echo "$left"
  exit 1
fi
echo "the tests' home directory stayed empty"
