#!/usr/bin/env bash
# The search through the real terminal: three entries typed, a search for
# LAMP on the monitor walked with F1 to its summary, then the same search
# as a DISK report whose file is read back line by line.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../terminal/tmux_lib.sh"
require_tmux
kardo=$1
data=$(mktemp -d)
trap 'tmux_cleanup; rm -rf "$data"' EXIT

tmux_start "$data" "$kardo"
wait_for "Select a function:"

# Entries 1 to 3: DESCRIPTION, then Enter down to VALUE.
send 1
wait_for "INFORMATION ENTRY SCREEN"
# Keys pressed while an entry is being saved are thrown away, so each entry
# waits for the screen of the next one.
next=2
for entry in "LAMP:L-1:25" "CHAIR:C-2:50" "DESK LAMP:D-3:75.50"; do
  IFS=: read -r description model value <<<"$entry"
  send -l "$description"
  send Enter
  send -l "$model"
  send Enter Enter Enter Enter
  send -l "$value"
  send F5
  wait_for "$(printf 'ENTRY: %10d' "$next")"
  next=$((next + 1))
done
send F10
wait_for "Select a function:"

# On the monitor: each match waits for F1, then the summary.
send 3
wait_for "PRINT / SEARCH SCREEN"
wait_for "[ INDEX OFF ]"
send -l LAMP
send F6
wait_for "F1 - SEARCH AGAIN"
wait_for "ENTRY:          1"
screen_text | grep -q "DESCRIPTION .LAMP " || { echo "FAILED: entry 1 should be shown"; screen_text; exit 1; }
send F1
wait_for "ENTRY:          3"
wait_for "DESK LAMP"
send F1
wait_for "NO OTHER MATCHES FOUND"
wait_for "TOTAL VALUE: $     100.50"
send Enter
wait_for "ENTER THE INFORMATION"
wait_for "F2 - MONITOR"

# The same search into a report file. F2 throws away a key pressed ahead
# of it, so it is pressed once the screen shows the last one.
send -l LAMP
for output in CONTINUOUS SINGLE DISK; do
  send F2
  wait_for "F2 - $output"
done
send F6
wait_for "use for this report:"
send -l REPORT
send Enter
wait_for "NO OTHER MATCHES FOUND"
wait_for "TOTAL VALUE: $     100.50"

report="$data/REPORT.DOC"
check '[ -f "$report" ]' "REPORT.DOC should exist"
check '[ "$(sed -n 1p "$report")" = "LISTING OF ITEMS THAT MATCH THE FOLLOWING:" ]' "the header should come first"
check '[ "$(sed -n 3p "$report")" = "     DESCRIPTION: LAMP" ]' "the header should hold the criterion"
check '[ "$(sed -n 13p "$report" | cut -c1-10)" = "LAMP      " ]' "entry 1 should follow the header"
check '[ "$(sed -n 17p "$report" | grep -c "ENTRY NUMBER:  1 .*VALUE: \$25")" = 1 ]' "entry 1's number and value"
check '[ "$(sed -n 19p "$report" | cut -c1-9)" = "DESK LAMP" ]' "entry 3 should be second"
check '[ "$(tail -n 1 "$report")" = "TOTAL VALUE: $     100.50" ]' "the total line should end the report"
check '[ "$(tail -c 1 "$report" | od -An -tx1 | tr -d " ")" = 30 ]' "the total line should have no line end"
check '[ "$(grep -c CHAIR "$report")" = 0 ]' "CHAIR does not match"

send Enter
wait_for "ENTER THE INFORMATION"
send F10
wait_for "Select a function:"
send Escape
wait_for "[program ended]"
echo "kardo search terminal test passed"
