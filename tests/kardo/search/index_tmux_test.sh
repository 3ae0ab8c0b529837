#!/usr/bin/env bash
# The indexes through the real terminal, on a catalog whose index files
# another implementation wrote (indexing on): three entries saved, found
# again by description through the index, and the catalog listed in the
# order of its descriptions.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../terminal/tmux_lib.sh"
require_tmux
kardo=$1
fixture=$2
data=$(mktemp -d)
trap 'tmux_cleanup; rm -rf "$data"' EXIT
cp "$fixture"/* "$data"/
chmod u+w "$data"/*

tmux_start "$data" "$kardo"
wait_for "Select a function:"
wait_for "INDEX [ ON  ]"

send 1
wait_for "ENTRY:         17"
# Keys pressed while an entry is being saved are thrown away, so each entry
# waits for the screen of the next one.
next=18
for description in ANVIL ZITHER BANJO; do
  send -l "$description"
  send F5
  wait_for "$(printf 'ENTRY: %10d' "$next")"
  next=$((next + 1))
done
send F10
wait_for "Select a function:"

# BANJO through the index: found, and the walk ends at BED.
send 3
wait_for "[ INDEX ON ]"
send -l BANJO
send F6
wait_for "ENTRY:         19"
screen_text | grep -q "DESCRIPTION .BANJO " || { echo "FAILED: BANJO should be shown"; screen_text; exit 1; }
send F1
wait_for "NO OTHER MATCHES IN INDEX."
send Escape
wait_for "NO OTHER MATCHES FOUND"
send Enter
wait_for "ENTER THE INFORMATION"

# Alphabetically: ANVIL, BANJO, BED ... ZITHER, and lamp (lower case) last.
send F4
wait_for "F1 - Alphabetically by Descrip."
send F1
wait_for "ENTRY:         17"
screen_text | grep -q "DESCRIPTION .ANVIL " || { echo "FAILED: ANVIL should come first"; screen_text; exit 1; }
send F1
wait_for "ENTRY:         19"
send F1
wait_for "ENTRY:          6"
screen_text | grep -q "DESCRIPTION .BED " || { echo "FAILED: BED should follow BANJO"; screen_text; exit 1; }
send F9
wait_for "ENTER THE INFORMATION"

# The same listing into a report file, one line per entry. F2 throws away
# a key pressed ahead of it, so it is pressed once the screen shows the
# last one.
for output in CONTINUOUS SINGLE DISK "LINE - CP" "LINE - DSK"; do
  send F2
  wait_for "F2 - $output"
done
send F4
wait_for "use for this report:"
send Enter
wait_for "F1 - Alphabetically by Descrip."
send F1
wait_for "NO OTHER MATCHES FOUND"
report="$data/KARDO.DOC"
check '[ "$(sed -n 1p "$report")" = "ALPHABETICAL LISTING OF ALL ENTRIES" ]' "the listing's title"
check '[ "$(sed -n 4p "$report" | cut -c1-5)" = ANVIL ]' "ANVIL first"
check '[ "$(sed -n 5p "$report" | cut -c1-5)" = BANJO ]' "BANJO second"
check '[ "$(sed -n 22p "$report" | cut -c1-4)" = lamp ]' "lamp last: lower case sorts after upper case"
check '[ "$(sed -n 21p "$report" | cut -c1-6)" = ZITHER ]' "ZITHER before lamp"
check '[ "$(wc -l < "$report")" = 22 ]' "19 entries after the title and its two empty lines"

send Enter
wait_for "ENTER THE INFORMATION"
send F10
wait_for "Select a function:"
send Escape
wait_for "[program ended]"
echo "kardo index terminal test passed"
