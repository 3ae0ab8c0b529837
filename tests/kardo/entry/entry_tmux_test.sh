#!/usr/bin/env bash
# The new-entry and edit workflows through the real terminal: two entries
# made at DETAIL (page 2 reached with PgDn), the count stored by F10, entry
# 1 edited and saved, and the files checked byte by byte where it matters.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../terminal/tmux_lib.sh"
require_tmux
kardo=$1
data=$(mktemp -d)
trap 'tmux_cleanup; rm -rf "$data"' EXIT

# The bytes of a file from an offset, as text (od -c spells NUL as \0).
bytes_at() { od -An -c -j "$2" -N "$3" "$1" | tr -d ' \n'; }

tmux_start "$data" "$kardo"
wait_for "Select a function:"

# Level DETAIL for the new catalog.
send 6
wait_for "Select One:"
send F3
wait_for "<6> Level [ DETAIL       ]"

# Entry 1 with a page-2 field, entry 2 on page 1 only.
send 1
wait_for "INFORMATION ENTRY SCREEN"
wait_for " PgDn - NEXT PAGE"
send -l LAMP
send Enter
send -l M-100
send PageDown
wait_for "PgUp - PREVIOUS PAGE"
wait_for "OWNER(s) "
send -l ME
send F5
wait_for "ENTRY:          2"
wait_for "F3 - COPY LAST ENTRY"
send -l CHAIR
send F5
wait_for "ENTRY:          3"
send F10
wait_for "Select a function:"

check '[ "$(bytes_at "$data/KARDO.DAT" 147 4)" = LAMP ]' "entry 1 should be LAMP"
check '[ "$(bytes_at "$data/KARDO.DAT" 347 5)" = CHAIR ]' "entry 2 should be CHAIR"
check '[ "$(bytes_at "$data/KARDO.DA2" 0 2)" = ME ]' "entry 1 should have the owner ME"
check '[ "$(od -An -tx1 -j 2 -N 8 "$data/KARDO.INV" | tr -d " \n")" = 0000000000000082 ]' \
  "the header should count 2 entries"

# Edit entry 1: the prompt echoes the number, the entry comes up, DESK
# replaces LAMP and F5 brings the prompt back.
send 2
wait_for "ENTER ENTRY NUMBER TO EDIT:"
send -l 1
wait_for "ENTER ENTRY NUMBER TO EDIT: 1"
send Enter
wait_for "EDIT / CHANGE SCREEN"
wait_for "F1/2 - BWD/FWD"
wait_for "LAMP"
screen_text | grep -q "MODEL# .M-100" || { echo "FAILED: MODEL# should show M-100"; screen_text; exit 1; }
send -l DESK
wait_for "DESK"
send F5
wait_for "ENTER ENTRY NUMBER TO EDIT:"
wait_for "F10 - MAIN MENU"
send F10
wait_for "Select a function:"

check '[ "$(bytes_at "$data/KARDO.DAT" 147 4)" = DESK ]' "entry 1 should now be DESK"
check '[ "$(bytes_at "$data/KARDO.DAT" 0 5)" = M-100 ]' "entry 1 should keep its model number"
check '[ "$(bytes_at "$data/KARDO.DAT" 347 5)" = CHAIR ]' "entry 2 should be unchanged"
check '[ "$(stat -c %s "$data/KARDO.DAT")" = 400 ]' "the catalog should hold two records"
stamp=$(dd if="$data/KARDO.DA2" bs=1 skip=320 count=20 2>/dev/null)
check '[[ "$stamp" =~ ^[0-9]{2}-[0-9]{2}-[0-9]{4}\ \ [0-9]{2}:[0-9]{2}:[0-9]{2}$ ]]' "UPDATED should be stamped, found '$stamp'"

send F10
wait_for "[program ended]"
echo "kardo entry terminal test passed"
