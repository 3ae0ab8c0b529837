#!/usr/bin/env bash
# The passphrase typed on a real terminal: never shown while typed, asked
# twice, Backspace taking back a character, Ctrl-C giving up, and the
# terminal's echo back afterwards in every case.
# Usage: passphrase_tmux_test.sh PATH_TO_passphrase_probe
set -u
probe=${1:?usage: $0 PATH_TO_passphrase_probe}
source "$(dirname "$0")/../terminal/tmux_lib.sh"
require_tmux
work=$(mktemp -d)
trap 'tmux_cleanup; rm -rf "$work"' EXIT

# The probe, then a shell line read that echoes as usual.
cat > "$work/run.sh" <<SCRIPT
"$probe" "tiger lily"
read -r -p "after: " line
echo "read [\$line]"
SCRIPT
# Each run in a session of its own on the one server: a server killed and
# started again at once can still be on its way out.
runs=0
start_probe() {
  runs=$((runs + 1))
  TMUX_SESSION="passphrase-$runs"
  tmux_start "$work" bash "$work/run.sh"
  wait_for "Passphrase for the backup:"
}

start_probe
send -l "tiger lily"
send Enter
wait_for "The same passphrase again:"
check '! screen_text | grep -q "tiger"' "the passphrase showed on the screen"
send -l "tiger lilyx"
send BSpace
send Enter
wait_for "PROBE got 10 bytes, as typed"
check '! screen_text | grep -q "tiger"' "the passphrase showed on the screen"
wait_for "after:"
send -l "visible"
wait_for "after: visible"
send Enter
wait_for "read [visible]"

start_probe
send -l "one"
send Enter
wait_for "The same passphrase again:"
send -l "two"
send Enter
wait_for "PROBE refused: the two passphrases differ"

start_probe
send -l "half typ"
send C-c
wait_for "PROBE refused: no passphrase given"
wait_for "after:"
send -l "echo is back"
wait_for "after: echo is back"
echo "passphrase terminal test passed"
