#!/usr/bin/env bash
# The terminal backend on real terminals: runs the console probe in a
# detached tmux session of 80 x 25 under several TERM settings, presses keys
# with tmux send-keys and reads the screen back with tmux capture-pane.
# Usage: curses_terminal_tmux_test.sh PATH_TO_console_probe
# Exits non-zero when a check fails; skips (exit 77, which CTest counts as
# skipped) when tmux is missing.
set -u

probe=${1:?usage: $0 PATH_TO_console_probe}
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIPPED: tmux is not installed"
  exit 77
fi

export LC_ALL=C.UTF-8
unset TMUX
work=$(mktemp -d)
socket=$work/tmux.sock
session=probe
esc=$'\e'
term=""
count=0

# A private tmux server without user configuration, ended on any exit.
tm() { tmux -u -S "$socket" -f /dev/null "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
# One server for all the runs: each run kills its session, and a server that
# left with its last session races the next run's new-session ("server
# exited unexpectedly"), so this one stays until the cleanup.
tm start-server \; set-option -s exit-empty off

screen_text() { tm capture-pane -p -t "$session"; }
screen_row() { screen_text | sed -n "$1p"; }
pane_value() { tm display-message -p -t "$session" "$1"; }

fail() {
  echo "FAIL [TERM=$term]: $*"
  echo "--- screen:"
  screen_text
  echo "---"
  return 1
}

# True when the probe has left while the test still expects its screen.
probe_gone() { screen_text | grep -q "^PROBE EXIT"; }

# Waits (at most about 10 s, for slow machines) until the command given
# succeeds; false when it does not. Once the probe has left the screen
# changes no more, so the command is asked a last time and decides: the
# exit line itself may be what is awaited, and may appear between the two
# looks.
wait_until() {
  local i
  for ((i = 0; i < 200; i++)); do
    "$@" && return 0
    if probe_gone; then
      "$@"
      return
    fi
    sleep 0.05
  done
  return 1
}
row_reads() { [[ "$(screen_row "$1")" == "$2" ]]; }
value_is() { [[ "$(pane_value "$1")" == "$2" ]]; }
some_row_reads() { screen_text | grep -qxF "$1"; }

# Waits until row $1 reads $2.
wait_row() { wait_until row_reads "$1" "$2" || fail "row $1 is not \"$2\" but \"$(screen_row "$1")\""; }
# Waits until a tmux format ($1) gives $2.
wait_value() { wait_until value_is "$1" "$2" || fail "$1 is not $2 but $(pane_value "$1")"; }
# Waits until some row reads $1.
wait_line() { wait_until some_row_reads "$1" || fail "no row reads \"$1\""; }

# Presses a key (tmux key name, or -l and literal text) and checks the
# probe names it as the next key.
press() {
  local name=${*: -1}
  local keys=("${@:1:$#-1}")
  tm send-keys -t "$session" "${keys[@]}"
  count=$((count + 1))
  wait_row 2 "KEY $count: $name"
}

# The attributes tmux shows for the text $1 on row 1, one a line: the
# parameters of the SGR sequences right before it, a colour of the 256 as
# one "38;5;N" or "48;5;N".
attributes_before() {
  tm capture-pane -p -e -t "$session" | sed -n 1p | grep -oE "(${esc}\[[0-9;]*m)+$1" | head -n 1 |
    grep -oE "${esc}\[[0-9;]*m" | sed "s/^${esc}\[//; s/m\$//; s/^\$/0/" |
    awk -F';' '{ for (i = 1; i <= NF; i++) {
                   if (($i == 38 || $i == 48) && $(i + 1) == 5) { print $i ";5;" $(i + 2); i += 2 }
                   else print ($i == "" ? 0 : $i) } }'
}

# Checks that the text $1 on row 1 has every attribute listed (each an
# alternation, e.g. "93|38;5;11").
expect_attributes() {
  local text=$1 seen alternative
  shift
  seen=$(attributes_before "$text")
  for alternative in "$@"; do
    grep -qxE "$alternative" <<<"$seen" || fail "\"$text\" lacks SGR $alternative, has: $(tr '\n' ' ' <<<"$seen")" || return 1
  done
}

expect_no_attribute() {
  local text=$1 alternative=$2 seen
  seen=$(attributes_before "$text")
  if grep -qxE "$alternative" <<<"$seen"; then
    fail "\"$text\" has SGR $alternative: $(tr '\n' ' ' <<<"$seen")"
  fi
}

# Starts the probe under TERM=$1; further arguments are options and
# settings for env. A shell around it shows its exit status and then keeps
# the pane open, so the screen can be read after the probe has left.
start_probe() {
  term=$1
  shift
  count=0
  local command
  command="env $* TERM=$term $(printf %q "$probe"); echo \"PROBE EXIT \$?\"; exec sleep 600"
  tm new-session -d -s "$session" -x 80 -y 25 "$command" || {
    echo "FAIL: tmux cannot start a session"
    return 1
  }
  wait_row 1 "PROBE ▓▒░◄►█╔═╗é☺♥⌂  RED BLINK LEGEND"
}

# F10 ends the probe: full-screen mode is left and the closing line stays,
# written once however often the probe restores. Arguments: closing lines
# of earlier restores that must show too.
end_probe() {
  tm send-keys -t "$session" F10
  wait_line "PROBE EXIT 0" || return 1
  local text line
  text=$(screen_text)
  for line in "$@" "PROBE ENDED"; do
    grep -qxF "$line" <<<"$text" || fail "no closing line \"$line\"" || return 1
  done
  if grep -qE "RESTORED TWICE|▓" <<<"$text"; then fail "the page or a second closing line is left"; return 1; fi
  # Bracketed paste is off again: the terminal echoes a paste as plain text.
  tm set-buffer -b probe "PASTED AFTER"
  tm paste-buffer -p -b probe -t "$session"
  local i
  for ((i = 0; i < 200; i++)); do
    screen_text | grep -qF "PASTED AFTER" && break
    sleep 0.05
  done
  text=$(screen_text)
  grep -qxF "PASTED AFTER" <<<"$text" || fail "the paste after the end shows as more than its text" || return 1
  tm kill-session -t "$session"
}

# Every key the programs use, the screen, the cursor, resizing, a polling
# scan and taking the terminal over again after a restore.
full_run() {
  start_probe "$1" || return 1
  wait_row 3 "PAGES 4" || return 1
  ! screen_text | grep -q "HIDDEN PAGE" || fail "page 0 shows instead of page 1" || return 1
  expect_attributes "▓" "93|38;5;11" "44|48;5;4" || return 1        # 14 on 1: yellow on blue
  expect_attributes "RED" "31|38;5;1" || return 1                   # 4: red, not blue
  expect_attributes "BLINK" "5" "91|38;5;9" || return 1             # 16 + 12: blinking light red
  expect_attributes "LEGEND" "30|38;5;0" "47|48;5;7" || return 1    # 0 on 7
  expect_no_attribute "RED" "5" || return 1
  wait_value "#{cursor_x},#{cursor_y},#{cursor_flag}" "9,4,1" || return 1

  local i
  for i in 1 2 3 4 5 6 7 8 9; do press "F$i" "F$i" || return 1; done
  press Up UP || return 1
  press Down DOWN || return 1
  press Left LEFT || return 1
  press Right RIGHT || return 1
  press PgUp PGUP || return 1
  press PgDn PGDN || return 1
  press Home HOME || return 1
  press End END || return 1
  press IC INS || return 1
  press DC DEL || return 1
  press BSpace "CHAR 8" || return 1
  press Enter "CHAR 13" || return 1
  press Escape "CHAR 27" || return 1  # a lone Esc, told apart by the short delay
  press Tab "CHAR 9" || return 1
  press -l A "CHAR 65" || return 1
  press -l é "CHAR 130" || return 1
  press -l ░ "CHAR 176" || return 1
  # The euro sign has no byte: refused with the bell, no key; z is next.
  [[ "$(pane_value "#{window_bell_flag}")" == 0 ]] || fail "the bell rang before" || return 1
  tm send-keys -t "$session" -l €
  wait_value "#{window_bell_flag}" 1 || return 1
  press -l z "CHAR 122" || return 1

  # Alt+x, keypad 5 without NumLock, focus reports, mouse reports (X10 and
  # SGR), a key the programs do not know: each is read whole and is no key,
  # neither Esc nor typing; the next key is the next one named.
  tm send-keys -t "$session" M-x
  tm send-keys -t "$session" -H 1b 5b 45
  tm send-keys -t "$session" -H 1b 5b 49 1b 5b 4f
  tm send-keys -t "$session" -H 1b 5b 4d 20 21 21
  tm send-keys -t "$session" -l $'\e[<0;1;1M\e[<0;1;1m'
  tm send-keys -t "$session" -l $'\e[99~'
  press -l y "CHAR 121" || return 1
  # A paste is typed as its characters: its line ends are no Enter, its
  # ESC no Esc (nor Alt with the letter after it).
  tm set-buffer -b probe $'P\n\nA\eLT'
  tm paste-buffer -p -b probe -t "$session"
  count=$((count + 4))
  wait_row 2 "KEY $count: CHAR 84" || return 1

  press -l H "CHAR 72" || return 1
  wait_value "#{cursor_flag}" 0 || return 1
  press -l H "CHAR 72" || return 1
  wait_value "#{cursor_x},#{cursor_y},#{cursor_flag}" "9,4,1" || return 1

  tm resize-window -t "$session" -x 60 -y 20
  wait_row 1 "Please enlarge the terminal to 80 x 25" || return 1
  ! screen_text | grep -q "KEY $count" || fail "the page shows on a small terminal" || return 1
  # While the notice stands no key reaches the hidden page; the probe is
  # given the time to read them.
  tm send-keys -t "$session" F1
  tm send-keys -t "$session" -l Q
  sleep 0.3
  tm resize-window -t "$session" -x 80 -y 25
  wait_row 1 "PROBE ▓▒░◄►█╔═╗é☺♥⌂  RED BLINK LEGEND" || return 1
  wait_row 2 "KEY $count: CHAR 72" || return 1
  wait_value "#{cursor_x},#{cursor_y},#{cursor_flag}" "9,4,1" || return 1
  press -l x "CHAR 120" || return 1

  press -l S "CHAR 83" || return 1
  wait_row 4 "SCAN DONE 20000" || return 1

  # Timed reads: woken by another thread, timed out, ended by a key.
  press -l J "CHAR 74" || return 1
  wait_row 7 "TIMED READ NO KEY (TIMED OUT)" || return 1
  row_reads 6 "TIMED READ NO KEY (WOKEN)" || fail "the wake-up did not end the first read" || return 1
  tm send-keys -t "$session" -l k
  wait_row 8 "TIMED READ KEY: CHAR 107" || return 1

  # Restored, then drawing again takes the terminal over and draws it all.
  press -l R "CHAR 82" || return 1
  ! screen_text | grep -q "RESTORED FOR A MOMENT" || fail "the shell's screen shows" || return 1
  wait_row 1 "PROBE ▓▒░◄►█╔═╗é☺♥⌂  RED BLINK LEGEND" || return 1
  wait_row 4 "SCAN DONE 20000" || return 1
  press F1 F1 || return 1
  # Pastes are bracketed again: the line end pasted is no Enter.
  tm set-buffer -b probe $'W\n'
  tm paste-buffer -p -b probe -t "$session"
  count=$((count + 1))
  wait_row 2 "KEY $count: CHAR 87" || return 1
  end_probe "RESTORED FOR A MOMENT"
}

# Eight colours: bright foregrounds as bold.
eight_colour_run() {
  start_probe "$1" || return 1
  expect_attributes "▓" "33" "1" "44" || return 1
  expect_attributes "BLINK" "31" "1" "5" || return 1
  expect_no_attribute "RED" "1" || return 1
  end_probe
}

# No colours: the reverse roles (coloured backgrounds) in reverse video.
monochrome_run() {
  start_probe "$1" || return 1
  expect_attributes "LEGEND" "7" || return 1
  expect_attributes "▓" "7" || return 1
  expect_no_attribute "RED" "7" || return 1
  expect_attributes "BLINK" "5" || return 1
  press Home HOME || return 1   # keys this old description lacks, from tmux
  press F5 F5 || return 1
  end_probe
}

# One page; and no locale settings at all, as under a bare service
# manager: the glyphs still show.
single_page_run() {
  start_probe "$1" -u LC_ALL -u LANG -u LC_CTYPE BELONGINGSBOOK_SINGLE_PAGE=1 || return 1
  wait_row 3 "PAGES 1" || return 1
  end_probe
}

failed=0
for t in tmux-256color xterm-256color screen-256color; do
  full_run "$t" || { failed=1; tm kill-session -t "$session" >/dev/null 2>&1; }
done
eight_colour_run xterm || { failed=1; tm kill-session -t "$session" >/dev/null 2>&1; }
monochrome_run vt100 || { failed=1; tm kill-session -t "$session" >/dev/null 2>&1; }
single_page_run tmux-256color || { failed=1; tm kill-session -t "$session" >/dev/null 2>&1; }

if ((failed)); then
  echo "curses terminal test: FAILED"
  exit 1
fi
echo "curses terminal test: passed"
