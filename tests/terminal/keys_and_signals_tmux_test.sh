#!/usr/bin/env bash
# Keys and signals through the real terminal: Ctrl-C and Ctrl-\ are typed
# like the other control characters, a byte that is not UTF-8 is refused
# without holding back the keys after it, escape sequences that are no key
# of the programs are no Esc either, a paste is typed, no key acts while
# the terminal is too small, and SIGTERM or SIGHUP end each of the three
# programs with its files closed and the terminal restored.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tmux_lib.sh"
require_tmux
kardo=$1 cavel=$2 utility=$3
work=$(mktemp -d)
trap 'tmux_cleanup; rm -rf "$work"' EXIT

# The program a new session runs (a new session for each program; the one
# before is removed once the new one runs, so the tmux server stays up).
start_program() {
  local before=$TMUX_SESSION
  TMUX_SESSION="bbtest-$$-$RANDOM"
  tmux_start "$work" "$@"
  tmux_cmd kill-session -t "$before" >/dev/null 2>&1 || true
}

program_pid() {
  local pane
  pane=$(tmux_cmd display -p -t "$TMUX_SESSION" '#{pane_pid}')
  pgrep -P "$pane" "$1"
}

# Ctrl-C, Ctrl-\, the bytes 9B and FF and then more typing, all in the
# description of a new entry; F5 saves it.
start_program "$kardo"
wait_for "Select a function:"
send 1
wait_for "INFORMATION ENTRY SCREEN"
send -l AB
send C-c 'C-\'
send -H 9b
send -l C
send -H ff
send -l 'D½'
wait_for "DESCRIPTION ◄AB♥∟CD½▒"

# Alt+x, keypad 5 without NumLock, a focus report, an X10 mouse report and
# a key KARDO does not know leave the entry screen as it is; a paste types
# its characters, its line end no Enter, its ESC no Esc.
send M-x
send -H 1b 5b 45
send -H 1b 5b 49
send -H 1b 5b 4d 20 21 21
send -H 1b 5b 39 39 7e
tmux_cmd set-buffer -b bbtest $'EF\n\eG'
tmux_cmd paste-buffer -p -b bbtest -t "$TMUX_SESSION"
wait_for "DESCRIPTION ◄AB♥∟CD½EFG▒"
check 'screen_text | grep -qF "INFORMATION ENTRY SCREEN"' "KARDO should still show the entry screen"

# F5 while the terminal is too small saves nothing: the notice hides the
# screen, so no key acts on it. KARDO is given the time to read the key.
tmux_cmd resize-window -t "$TMUX_SESSION" -x 60 -y 20
wait_for "Please enlarge the terminal"
send F5
sleep 0.3
tmux_cmd resize-window -t "$TMUX_SESSION" -x 80 -y 25
wait_for "DESCRIPTION ◄AB♥∟CD½EFG▒"
check 'screen_text | grep -qF "ENTRY:          1"' "the entry should not have been saved"
check '[ ! -s "$work/KARDO.DAT" ]' "KARDO.DAT should be empty, found $(stat -c %s "$work/KARDO.DAT") bytes"

send F5
wait_for "ENTRY:          2"
description=$(od -An -tx1 -j147 -N10 "$work/KARDO.DAT" | tr -d ' \n')
check '[ "$description" = 4142031c4344ab454647 ]' "the description should hold A B 03 1C C D AB E F G, found $description"

# SIGTERM while an entry is typed: KARDO ends with its closing line on the
# restored terminal; the entry saved before is there, the catalog whole.
send -l XY
sleep 0.3
kill -TERM "$(program_pid kardo)"
wait_for "[program ended]"
wait_for "B E L O N G I N G S B O O K   Finished"
size=$(stat -c %s "$work/KARDO.DAT")
check '[ "$size" = 200 ]' "KARDO.DAT should hold the one saved entry, found $size bytes"

# SIGHUP on the main menu ends KARDO the same way.
start_program "$kardo"
wait_for "Select a function:"
kill -HUP "$(program_pid kardo)"
wait_for "[program ended]"
wait_for "B E L O N G I N G S B O O K   Finished"

# CAVEL: Ctrl-C on its menu is no way out; SIGTERM ends it where it stands,
# without starting KARDO.
start_program "$cavel"
wait_for "Select one:"
send C-c
sleep 0.3
wait_for "Select one:"
kill -TERM "$(program_pid cavel)"
wait_for "[program ended]"
check '! screen_text | grep -qF "BELONGINGSBOOK"' "CAVEL should not hand back to KARDO"

# UTILITY: Ctrl-\ is no way out either; SIGHUP ends it.
start_program "$utility"
wait_for "UTILITIES"
send 'C-\'
sleep 0.3
wait_for "UTILITIES"
kill -HUP "$(program_pid utility)"
wait_for "[program ended]"
echo "keys and signals terminal test passed"
