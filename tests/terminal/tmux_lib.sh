# Helpers for terminal tests: the real programs in a detached tmux session
# of 80 x 25, keys sent as a person types them, the screen read back.
# Source it, then call tmux_start DIR COMMAND... ; a trap removes the session.

TMUX_SESSION="bbtest-$$-$RANDOM"
TMUX_SOCKET="bbtest-$$"

tmux_cmd() { tmux -L "$TMUX_SOCKET" "$@"; }

tmux_cleanup() { tmux_cmd kill-server >/dev/null 2>&1 || true; }
trap tmux_cleanup EXIT

# The exit status that CTest counts as a skipped test (SKIP_RETURN_CODE in
# tests/CMakeLists.txt): a test whose tool is missing has not passed.
BB_SKIP_STATUS=77

# skip REASON: ends the test as skipped.
skip() {
  echo "SKIPPED: $*"
  exit "$BB_SKIP_STATUS"
}

require_tmux() {
  command -v tmux >/dev/null 2>&1 || skip "tmux is not installed"
}

# tmux_start DIR COMMAND...: runs COMMAND in DIR, which is also its data
# directory (BELONGINGSBOOK_DATA, unless COMMAND sets it), in a new 80x25
# session.
tmux_start() {
  local dir=$1
  shift
  tmux_cmd -f /dev/null new-session -d -s "$TMUX_SESSION" -x 80 -y 25 -c "$dir" -e "BELONGINGSBOOK_DATA=$dir" \
    "env TERM=${BB_TERM:-tmux-256color} $* ; echo '[program ended]'; sleep 30"
  tmux_cmd set-option -t "$TMUX_SESSION" status off >/dev/null
}

# The screen's rows. A row the program wrote into the next one (text up to
# the last column) comes back as one line, so that a text across the wrap
# is found; -J keeps trailing blanks, which are cut as without it.
screen_text() { tmux_cmd capture-pane -p -J -t "$TMUX_SESSION" | sed 's/ *$//'; }

send() { tmux_cmd send-keys -t "$TMUX_SESSION" "$@"; }

# wait_for TEXT [SECONDS]: until TEXT is on the screen; fails the test if not.
wait_for() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    if screen_text | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  echo "FAILED: '$text' did not appear. The screen:"
  screen_text
  exit 1
}

# wait_gone TEXT [SECONDS]: until TEXT has left the screen.
wait_gone() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    if ! screen_text | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  echo "FAILED: '$text' is still on the screen:"
  screen_text
  exit 1
}

check() {
  if ! eval "$1"; then
    echo "FAILED: $2"
    exit 1
  fi
}
