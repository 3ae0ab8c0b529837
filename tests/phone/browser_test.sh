#!/bin/bash
# The phone's pages in a real browser against `utility serve` on 127.0.0.1:
# then `utility attachments`, the stored photos and the catalog's files
# checked byte for byte, and `utility check` clean.
# Arguments: the utility binary, a folder of the build tree for the npm
# package and the screenshots, the fixture catalog.
set -u
utility=$1
work=$2
fixture=$3
here=$(cd "$(dirname "$0")" && pwd)
playwright_version=1.66.1

skip() {
  echo "SKIPPED: $1"
  exit 77
}
chromium=$(command -v chromium || command -v chromium-browser) || skip "chromium is not installed"
command -v node >/dev/null || skip "node is not installed"
command -v npm >/dev/null || skip "npm is not installed"

mkdir -p "$work"
npm_dir="$work/npm"
if [ ! -f "$npm_dir/node_modules/playwright-core/package.json" ] ||
   ! grep -q "\"version\": \"$playwright_version\"" "$npm_dir/node_modules/playwright-core/package.json"; then
  mkdir -p "$npm_dir"
  [ -f "$npm_dir/package.json" ] || echo '{"private": true}' > "$npm_dir/package.json"
  # Into the build tree only; the browser is Debian's (no browser download).
  # npm keeps its cache under HOME unless told: it stays in the build tree.
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm_config_cache="$npm_dir/cache" \
    timeout 240 npm install --prefix "$npm_dir" --no-audit --no-fund \
    "playwright-core@$playwright_version" > "$work/npm-install.log" 2>&1 ||
    skip "npm could not install playwright-core (no network?); see $work/npm-install.log"
fi

data=$(mktemp -d)
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$data"
}
trap cleanup EXIT
cp "$fixture"/* "$data"/
chmod u+w "$data"/*
fail() {
  echo "FAILED: $1"
  echo "--- serve said:"
  cat "$data/serve.out" "$data/serve.err" 2>/dev/null
  exit 1
}

export BELONGINGSBOOK_DATA="$data"
"$utility" serve --listen 127.0.0.1:0 --idle-minutes 5 > "$data/serve.out" 2> "$data/serve.err" &
server=$!
url=""
for _ in $(seq 100); do
  url=$(sed -n 's/^Open \(http:\/\/127\.0\.0\.1:[0-9]*\/pair\/[0-9a-f]*\) on the phone$/\1/p' "$data/serve.out" | head -1)
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || fail "serve printed no pairing address"

# Chromium keeps its profile and crash reports under HOME: a home of its own.
HOME="$work" node "$here/browser_test.mjs" "$url" "$npm_dir" "$work" "$chromium" || fail "the browser's walk through the pages"

kill -TERM "$server"
wait "$server"
status=$?
server=""
[ "$status" = 0 ] || fail "serve ended with $status on SIGTERM"
grep -q '^Stopped\.$' "$data/serve.out" || fail "serve did not say it stopped"

# The two photos of entry 3 and the one of the new entry 17, whole.
listing=$("$utility" attachments 3) || fail "utility attachments 3"
[ "$(echo "$listing" | grep -c ' JPEG ')" = 2 ] || fail "entry 3 lists two JPEGs: $listing"
stored=$(ls "$data/KARDO.ATT/3")
cmp -s "$data/KARDO.ATT/3/$(echo "$stored" | sed -n 1p)" "$work/photo-1.jpg" ||
  cmp -s "$data/KARDO.ATT/3/$(echo "$stored" | sed -n 2p)" "$work/photo-1.jpg" || fail "photo 1 is stored whole"
cmp -s "$data/KARDO.ATT/3/$(echo "$stored" | sed -n 1p)" "$work/photo-2.jpg" ||
  cmp -s "$data/KARDO.ATT/3/$(echo "$stored" | sed -n 2p)" "$work/photo-2.jpg" || fail "photo 2 is stored whole"
"$utility" attachments 17 | grep -q ' JPEG ' || fail "entry 17 has its photo"
cmp -s "$data/KARDO.ATT/17/$(ls "$data/KARDO.ATT/17")" "$work/photo-3.jpg" || fail "photo 3 is stored whole"

# The catalog: entries 1 to 15 as they were, entry 16 (saved last) as it
# was but for its link to the new entry, entry 17 as typed, the count 17.
cmp -s -n 3000 "$data/KARDO.DAT" "$fixture/KARDO.DAT" || fail "entries 1 to 15 unchanged"
cmp -s <(head -c 3125 "$data/KARDO.DAT") <(head -c 3125 "$fixture/KARDO.DAT") || fail "entry 16 before its link"
cmp -s <(tail -c +3130 "$data/KARDO.DAT" | head -c 71) <(tail -c +3130 "$fixture/KARDO.DAT" | head -c 71) ||
  fail "entry 16 after its link"
[ "$(stat -c %s "$data/KARDO.DAT")" = 3400 ] || fail "the main file holds 17 records"
field() { dd if="$data/KARDO.DAT" bs=1 skip=$((3200 + $1)) count="$2" 2>/dev/null; }
[ "$(field 147 40)" = "PHONE CAMERA                            " ] || fail "DESCRIPTION of entry 17"
[ "$(field 0 40)" = "PX-7                                    " ] || fail "MODEL# of entry 17"
[ "$(field 139 8)" = "299.00  " ] || fail "VALUE of entry 17"
"$utility" export csv - | grep -q '^17,SAVED\|^17,' || fail "the export lists entry 17"
[ -e "$data/KARDO.SAV" ] && fail "the save's journal is gone"
"$utility" check > "$data/check.out" 2>&1 || { cat "$data/check.out"; fail "utility check is clean"; }
echo "browser test passed; screenshots in $work"
