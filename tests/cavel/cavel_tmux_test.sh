#!/usr/bin/env bash
# CAVEL in a real terminal: tmux runs it in a detached 80x25 session,
# presses the keys a person would, and reads the screen with capture-pane.
# With the kardo executable given, the run starts in KARDO and reaches CAVEL
# through item 7; without it, CAVEL is started directly and a stub named
# kardo beside it (found before anything on PATH) stands in for KARDO. The
# worksheet is filled with the worked example until the total shown rounds
# to 316531, then F10 hands back to KARDO.
set -euo pipefail

cavel_binary=${1:?usage: cavel_tmux_test.sh path/to/cavel [path/to/kardo]}
kardo_binary=${2:-}

if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIPPED: tmux is not installed"
  exit 77  # counted as skipped by CTest
fi

work=$(mktemp -d)
socket="bb-cavel-test-$$"
session="cavel"
cleanup() {
  tmux -L "$socket" kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

cp "$cavel_binary" "$work/cavel"
if [ -n "$kardo_binary" ]; then
  cp "$kardo_binary" "$work/kardo"
else
  cat >"$work/kardo" <<'STUB'
#!/bin/sh
echo "KARDO STUB STARTED"
touch KARDO-WAS-STARTED
sleep 60
STUB
  chmod +x "$work/kardo"
fi

tm() { tmux -L "$socket" "$@"; }
screen_text() { tm capture-pane -p -t "$session"; }

# Waits until the screen shows `text` (up to about 10 seconds).
wait_for() {
  local text=$1
  for _ in $(seq 1 100); do
    if screen_text | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  echo "FAIL: the screen never showed: $text"
  screen_text
  exit 1
}

keys() { tm send-keys -t "$session" "$@"; }

# Types one field: its characters, then Enter.
field() {
  keys -l "$1"
  keys Enter
}

if [ -n "$kardo_binary" ]; then
  tm new-session -d -s "$session" -x 80 -y 25 -c "$work" "TERM=xterm-256color BELONGINGSBOOK_DATA=$work ./kardo; sleep 60"
  wait_for "Select a function:"
  keys 7
else
  tm new-session -d -s "$session" -x 80 -y 25 -c "$work" "TERM=xterm-256color BELONGINGSBOOK_DATA=$work ./cavel; sleep 60"
fi
wait_for "Select one:"
wait_for "<1> Life Insurance Planner"

keys 1
wait_for "< INSURANCE PLANNING >"
wait_for "FINAL EXPENSES: \$15000.00"

field 48000
for child in "1 5 Y" "2 10 Y" "3 19 N"; do
  read -r number age answer <<<"$child"
  field "$number"
  field "$age"
  keys -l "$answer"
done
wait_for "AGE: 19"
keys Enter Enter Enter  # from the child number down to the mortgage
for amount in 800 300 200 10000 15000; do field "$amount"; done
keys Down Down Down Down Down Right  # to the social security income
for amount in 600 20000 5000; do field "$amount"; done
wait_for "OTHER ASSETS: \$  5000.00"

total=$(screen_text | sed -n 's/.*NEEDED: \$ *\([-0-9.]*\).*/\1/p' | head -n 1)
rounded=$(printf '%.0f' "$total")
if [ "$rounded" != "316531" ]; then
  echo "FAIL: the total needed shows '$total', which does not round to 316531"
  screen_text
  exit 1
fi
screen_text | grep -qF "COLLEGE (Y/N): N" || { echo "FAIL: child 3's answer is not shown"; screen_text; exit 1; }

keys F10
if [ -n "$kardo_binary" ]; then
  wait_for "Select a function:"
  wait_for "<7> Insurance Planning"
  echo "PASS: worksheet total $total (rounds to $rounded), back on KARDO's menu"
  exit 0
fi
for _ in $(seq 1 100); do
  [ -e "$work/KARDO-WAS-STARTED" ] && break
  sleep 0.1
done
if [ ! -e "$work/KARDO-WAS-STARTED" ]; then
  echo "FAIL: F10 did not start KARDO"
  screen_text
  exit 1
fi
wait_for "KARDO STUB STARTED"
echo "PASS: worksheet total $total (rounds to $rounded), hand-back to KARDO"
