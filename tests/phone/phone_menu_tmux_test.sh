#!/bin/bash
# UTILITY's function 9 on the real terminal: the pairing address and its
# code shown, a phone (curl here) pairs by it and adds an entry while the
# menu's UTILITY has handed its lock over, and ESC ends the serving.
# Argument: the utility binary.
set -u
utility=$1
source "$(dirname "$0")/../terminal/tmux_lib.sh"
require_tmux
command -v curl >/dev/null 2>&1 || skip "curl is not installed"

data=$(mktemp -d)
trap 'tmux_cleanup; rm -rf "$data"' EXIT
cp "$(dirname "$0")/../fixtures/catalog-small"/* "$data"/
chmod u+w "$data"/*

tmux_start "$data" BELONGINGSBOOK_DATA="$data" "$utility"
wait_for "<9> Phone"
send 9
wait_for "Listen on ADDRESS:PORT"
send Enter
wait_for "Open this address on the phone"
url=$(screen_text | grep -o 'http://127\.0\.0\.1:[0-9]*/pair/[0-9a-f]*' | head -1)
[ -n "$url" ] || { echo "FAILED: no pairing address on the screen"; screen_text; exit 1; }
base=${url%/pair/*}
screen_text | grep -q '▀' || { echo "FAILED: no code drawn"; screen_text; exit 1; }

[ "$(curl -s -o /dev/null -w '%{http_code}' "$base/")" = 401 ] || { echo "FAILED: answered without pairing"; exit 1; }
[ "$(curl -s -c "$data/jar" -o /dev/null -w '%{http_code}' "$url")" = 303 ] || { echo "FAILED: pairing"; exit 1; }
wait_for "A phone paired from 127.0.0.1."
token=$(curl -s -b "$data/jar" "$base/new" | sed -n 's/.*name="form_token" value="\([0-9a-f]*\)".*/\1/p')
answer=$(curl -s -b "$data/jar" -o /dev/null -w '%{http_code} %{redirect_url}' \
  --data "form_token=$token&description=MENU+CHAIR&value=12" "$base/new")
[ "$answer" = "303 $base/entry/17?saved=1" ] || { echo "FAILED: the new entry: $answer"; screen_text; exit 1; }
wait_for "Entry 17 saved from a phone."

send Escape
wait_for "Select a function:"
wait_for "INSURANCE, 17 entries"
[ "$(curl -s -o /dev/null -w '%{http_code}' "$base/")" = 000 ] || { echo "FAILED: still serving after ESC"; exit 1; }
send Escape
wait_for "[program ended]"
echo "phone menu test passed"
