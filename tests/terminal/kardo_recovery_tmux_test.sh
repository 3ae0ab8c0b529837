#!/usr/bin/env bash
# KARDO through the real terminal after a catalog that cannot be opened: the
# way back from the error handler's screens always ends on a menu whose
# catalog is open (the one open before, else KARDO), and a start over that
# fails again names a way out.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tmux_lib.sh"
require_tmux
kardo=$1
data=$(mktemp -d)
trap 'tmux_cleanup; chmod -R u+w "$data"; rm -rf "$data"' EXIT
unset BELONGINGSBOOK_DRIVE_B

# A new session for each start of KARDO; the one before is removed once
# the new one runs, so the tmux server stays up.
restart_kardo() {
  local before=$TMUX_SESSION
  TMUX_SESSION="bbtest-$$-$RANDOM"
  tmux_start "$data" "$kardo"
  tmux_cmd kill-session -t "$before" >/dev/null 2>&1 || true
  wait_for "$1"
}

# Item 5 names a drive that is not ready; F1, then F10 on the file-name
# screen: the menu comes back on KARDO, and item 1 opens its entry screen.
restart_kardo "Select a function:"
send 5
wait_for "Enter drive and file name to use:"
send -l B:HOUSE
send Enter
wait_for "DATA DISK NOT READY."
send F1
wait_for "Enter drive and file name to use:"
send F10
wait_for "<5> File Name [ KARDO      ]"
send 1
wait_for "INFORMATION ENTRY SCREEN"
send -l LAMP
send F5
wait_for "ENTRY:          2"
check 'grep -q LAMP "$data/KARDO.DAT"' "the entry should be saved into KARDO.DAT"

# With HOUSE open before, the same way back ends on HOUSE, and an entry
# saved then goes into HOUSE, the catalog the menu names.
send Escape
wait_for "Select a function:"
send 5
wait_for "Enter drive and file name to use:"
send -l HOUSE
send Enter
wait_for "<5> File Name [ HOUSE      ]"
send 5
wait_for "Enter drive and file name to use:"
send -l A/B
send Enter
wait_for "THE SPECIFIED FILE OR DISK DRIVE DOES NOT EXIST."
send x
wait_for "Enter drive and file name to use:"
send F10
wait_for "<5> File Name [ HOUSE      ]"
send 1
wait_for "INFORMATION ENTRY SCREEN"
send -l RUG
send F5
wait_for "ENTRY:          2"
check 'grep -q RUG "$data/HOUSE.DAT"' "the entry should be saved into HOUSE.DAT"
check '! grep -q RUG "$data/KARDO.DAT"' "nothing should be saved into KARDO.DAT"

# A settings file naming a drive that is not ready from the start.
send Escape
wait_for "Select a function:"
send 5
wait_for "Enter drive and file name to use:"
send -l B:HOUSE
send Enter
wait_for "DATA DISK NOT READY."
send Escape
wait_for "[program ended]"
restart_kardo "DATA DISK NOT READY."
send F1
wait_for "Enter drive and file name to use:"
send F10
wait_for "Select a function:"
send 1
wait_for "INFORMATION ENTRY SCREEN"
send F10
wait_for "Select a function:"

# A catalog whose main file is a directory fails with code 57 at every
# start over; the second time the screen names ESC and F1, and ESC ends the
# program with its closing line.
send F10
wait_for "[program ended]"
rm -f "$data"/KARDO.*
mkdir "$data/KARDO.DAT"
restart_kardo "ERROR CODE:  57"
wait_for "Push any key to start over..."
send x
sleep 0.3
wait_for "ERROR CODE:  57"
wait_for "ESC - EXIT"
wait_for "F1 - ENTER A NEW DRIVE AND FILENAME"
send x
sleep 0.3
wait_for "ESC - EXIT"
send F1
wait_for "Enter drive and file name to use:"
send -l SAFE
send Enter
wait_for "<5> File Name [ SAFE       ]"
# Back on the failing catalog: the menu was reached in between, so the
# first start over is a plain one again.
send 5
wait_for "Enter drive and file name to use:"
send Enter
wait_for "Push any key to start over..."
check '! screen_text | grep -qF "ESC - EXIT"' "the first start over after the menu offers no way out yet"
send x
wait_for "ESC - EXIT"
send Escape
wait_for "[program ended]"
wait_for "B E L O N G I N G S B O O K   Finished"
echo "kardo recovery terminal test passed"
