#!/usr/bin/env bash
# The real programs killed and started twice, through the real terminal:
#  - KARDO saves entries into catalog-2000 with indexing on and is killed
#    (SIGKILL, by its process id) right after the F5 of a save; started
#    again, it finds the entries confirmed before through the index, and
#    UTILITY's check (item 4, then 3) finds the indexes matching the catalog;
#  - a second KARDO on the same catalog shows that it is in use, writes
#    nothing, and ends with ESC.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tmux_lib.sh"
require_tmux
kardo=$(realpath "$1")
utility=$(dirname "$kardo")/utility
check '[ -x "$utility" ]' "UTILITY should be built beside KARDO ($utility)"
data=$(mktemp -d)
trap 'tmux_cleanup; rm -rf "$data"' EXIT
cp "$here/../fixtures/catalog-2000"/* "$data/"
chmod u+w "$data"/*

# The process id of the program running in window $1 of the session.
program_pid() {
  local shell
  shell=$(tmux_cmd list-panes -t "$TMUX_SESSION:$1" -F '#{pane_pid}')
  pgrep -P "$shell" | head -1
}

# Starts KARDO on the same data directory in a new window of the session,
# which becomes the one shown.
start_window() {
  tmux_cmd new-window -t "$TMUX_SESSION" -c "$data" -e "BELONGINGSBOOK_DATA=$data" \
    "env TERM=${BB_TERM:-tmux-256color} $kardo ; echo '[program ended]'; sleep 30"
}

tmux_start "$data" "$kardo"
wait_for "INDEX [ ON  ]"
send 1
wait_for "ENTRY:      2,001"
# Each save is confirmed when the screen shows the next number (keys typed
# while a save runs would be thrown away with its pending keys).
next=2
for description in ANVIL BANJO CELLO; do
  send -l "$description"
  send F5
  wait_for "ENTRY:      2,00$((next++))"
done
# The fourth save is under way when the program is killed.
send -l DRUM
send F5
pid=$(program_pid 0)
check '[ -n "$pid" ]' "KARDO's process id should be found"
kill -KILL "$pid"
wait_for "[program ended]"

start_window
wait_for "INDEX [ ON  ]"
send 3
wait_for "[ INDEX ON ]"
send -l BANJO
send F6
wait_for "ENTRY:      2,002"
screen_text | grep -q "DESCRIPTION .BANJO " || { echo "FAILED: BANJO should be found through the index"; screen_text; exit 1; }
send F1
wait_for "NO OTHER MATCHES IN INDEX."
send Escape
wait_for "NO OTHER MATCHES FOUND"
send Enter
wait_for "ENTER THE INFORMATION"
send F10
wait_for "Select a function:"

# UTILITY's check through KARDO's hand-over.
send 4
wait_for "INVENTORY UTILITIES"
send 3
wait_for "Push any key..." 30
screen_text | grep -q "The three index files match the catalog." || {
  echo "FAILED: the check should find the indexes matching the catalog"; screen_text; exit 1; }
send Space
wait_for "Select a function:"
send F10
wait_for "INDEX [ ON  ]"

# A second KARDO on the catalog while the first one runs.
before=$(cd "$data" && md5sum * | sort)
start_window
wait_for "The catalog KARDO.DAT is in use by another program."
wait_for "Push ESC to exit."
screen_text | grep -q "BELONGINGSBOOK  " && { echo "FAILED: the rest of the screen should be cleared"; screen_text; exit 1; }
send Escape
wait_for "[program ended]"
after=$(cd "$data" && md5sum * | sort)
check '[ "$before" = "$after" ]' "the second KARDO should write nothing"
tmux_cmd kill-window -t "$TMUX_SESSION:2"

send Escape
wait_for "[program ended]"
echo "stop and lock terminal test passed"
