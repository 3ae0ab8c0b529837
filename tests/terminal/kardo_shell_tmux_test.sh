#!/usr/bin/env bash
# KARDO's shell through the real terminal: the first-run menu, the colour
# toggle, a new catalog, a new level, and the end of the program.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tmux_lib.sh"
require_tmux
kardo=$1
data=$(mktemp -d)
trap 'tmux_cleanup; rm -rf "$data"' EXIT

tmux_start "$data" "$kardo"
wait_for "BELONGINGSBOOK"
wait_for "<5> File Name [ KARDO      ]"
wait_for "<6> Level [ INSURANCE    ]"
wait_for "INDEX [ OFF ]"
wait_for "Select a function:"

# F1: bright white on blue, stored in the settings file.
send F1
sleep 0.3
wait_for "<7> Insurance Planning"
fore=$(od -An -tu2 -N2 "$data/KARDO.BMS" | tr -d ' ')
check '[ "$fore" = 15 ]' "F1 should store colour 15, found $fore"

# Item 5: the catalog HOUSE.
send 5
wait_for "Enter drive and file name to use:"
send -l house
send Enter
wait_for "<5> File Name [ HOUSE      ]"
check '[ -f "$data/HOUSE.DAT" ]' "HOUSE.DAT should exist"

# Item 6: level DETAIL creates the second file.
send 6
wait_for "Current version is:INSURANCE"
send F3
wait_for "<6> Level [ DETAIL       ]"
check '[ -f "$data/HOUSE.DA2" ]' "HOUSE.DA2 should exist"

# F10 ends the program; its closing line stays in the terminal.
send F10
wait_for "[program ended]"
wait_for "B E L O N G I N G S B O O K   Finished"
echo "kardo shell terminal test passed"
