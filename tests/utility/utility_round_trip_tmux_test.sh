#!/usr/bin/env bash
# The round trip through the real terminal: KARDO's item 4 starts UTILITY,
# which builds the indexes, switches indexing on and renames caption 1; F10
# hands back to KARDO, whose menu then shows the index ON and whose entry
# screen shows the caption; a saved entry goes into the index. Perl's XBase
# reader reads the index files back.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../terminal/tmux_lib.sh"
require_tmux
kardo=$(realpath "$1")
utility=${2:-$(dirname "$kardo")/utility}
check '[ -x "$utility" ]' "UTILITY should be built beside KARDO ($utility)"
fixture="$here/../fixtures/catalog-small"
data=$(mktemp -d)
trap 'tmux_cleanup; rm -rf "$data"' EXIT
cp "$fixture/KARDO.DAT" "$fixture/KARDO.INV" "$data/"
chmod u+w "$data"/*

tmux_start "$data" "$kardo"
wait_for "BELONGINGSBOOK"
wait_for "INDEX [ OFF ]"

send 4
wait_for "INVENTORY UTILITIES"
wait_for "<2> Indexing [ OFF ]"
wait_for "Catalog [ KARDO      ]   INSURANCE, 16 entries"
wait_for "ESC/F10 - MAIN MENU"

send 1
wait_for "The three index files are built: 16, 16 and 16 keys."
wait_for "Push any key..."
send Space
wait_for "Select a function:"

send 2
wait_for "<2> Indexing [ ON  ]"

send 4
wait_for "FIELD CAPTIONS"
send -l ROOM
send Enter
wait_for 'Caption 1 is now "ROOM".'
send Escape
wait_for "Select a function:"

send F10
wait_for "BELONGINGSBOOK  "
wait_for "INDEX [ ON  ]"
wait_for "<4> Inventory Utilities"

flag=$(od -An -tu2 -j22 -N2 "$data/KARDO.BMS" | tr -d ' ')
check '[ "$flag" = 1 ]' "the index flag should be 1, found $flag"
marker=$(od -An -tu2 -j40 -N2 "$data/KARDO.BMS" | tr -d ' ')
check '[ "$marker" = 0 ]' "the hand-off marker should be cleared, found $marker"
label=$(dd if="$data/KARDO.INV" bs=1 skip=24 count=4 2>/dev/null)
check '[ "$label" = ROOM ]' "caption 1 should be stored as ROOM, found '$label'"
have_reader=false
command -v index_dump >/dev/null 2>&1 && have_reader=true
if $have_reader; then
  for n in 1 2 3; do
    ours=$(index_dump --tag=x "$data/KARDOX0$n.NDX")
    theirs=$(index_dump --tag=x "$fixture/KARDOX0$n.NDX")
    check '[ "$ours" = "$theirs" ]' "KARDOX0$n.NDX should hold the keys of the fixture's index"
  done
fi

# KARDO's entry screen shows the new caption, and a saved entry goes into
# the index files UTILITY built.
send 1
wait_for "ROOM"
send -l ZEBRA
send F5
# Keys pressed while the entry is being saved are thrown away.
wait_for "$(printf 'ENTRY: %10d' 18)"
send Escape
wait_for "Select a function:"
if $have_reader; then
  check 'index_dump --tag=x "$data/KARDOX01.NDX" | grep -q "^ZEBRA  *17$"' "the new entry should be in KARDOX01.NDX"
fi

send F10
wait_for "[program ended]"
$have_reader || skip "index_dump (libdbd-xbase-perl) is not installed: the index files were not read back"
echo "utility round trip terminal test passed"
