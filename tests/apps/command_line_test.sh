#!/usr/bin/env bash
# The command line of the three programs: --version and --help print and
# end without touching the terminal or any file, anything else gives the
# usage on stderr and exit status 2, and a data directory that cannot be
# used ends the program with a message and status 1 before the terminal is
# taken. Runs without a terminal, as a script or CI would call them.
# Each program is given as NAME=PATH: NAME is what it calls itself in its
# messages, the executable's own name that of its manual page.
# Usage: command_line_test.sh VERSION kardo=KARDO cavel=CAVEL utility=UTILITY
set -u
version=${1:?usage: $0 VERSION kardo=KARDO cavel=CAVEL utility=UTILITY}
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# run PROGRAM ARG...: runs it in an empty directory with a data directory
# that does not exist yet; sets status, out and err, and fails when the
# run left any file behind or created the data directory.
run() {
  local program=$1
  shift
  rm -rf "$work/cwd" "$work/out" "$work/err" "$work/data"
  mkdir "$work/cwd"
  (cd "$work/cwd" && BELONGINGSBOOK_DATA="$work/data" TERM=xterm "$program" "$@" </dev/null >"$work/out" 2>"$work/err")
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
  [ -z "$(ls -A "$work/cwd")" ] || fail "$(basename "$program") $*: left files in the current directory: $(ls -A "$work/cwd")"
  [ ! -e "$work/data" ] || fail "$(basename "$program") $*: created the data directory"
  case "$out$err" in
    *$'\e'*) fail "$(basename "$program") $*: wrote terminal control sequences" ;;
  esac
}

expect() {  # expect WHAT CONDITION
  eval "$2" || fail "$1 (status $status, stdout '$out', stderr '$err')"
}

for named in "$@"; do
  name=${named%%=*}
  program=${named#*=}
  manual=$(basename "$program")

  run "$program" --version
  expect "$name --version" '[ $status = 0 ] && [ "$out" = "$name (BelongingsBook) $version" ] && [ -z "$err" ]'

  for help in --help -h; do
    run "$program" $help
    expect "$name $help" '[ $status = 0 ] && [ -z "$err" ]'
    expect "$name $help names the usage" '[[ "$out" == *"Usage: $name [OPTIONS]"* ]]'
    expect "$name $help names --version" '[[ "$out" == *"--version"* ]]'
    expect "$name $help points to the manual" '[[ "$out" == *"see $manual(1)"* ]]'
    expect "$name $help names the data directory" '[[ "$out" == *"~/.local/share/belongingsbook"* ]]'
  done

  # Unknown options, short or long, and stray words.
  for args in "--bogus" "extra" "-x" "--data=/tmp" "extra words"; do
    # shellcheck disable=SC2086
    run "$program" $args
    expect "$name $args exits 2" '[ $status = 2 ]'
    expect "$name $args: nothing on stdout" '[ -z "$out" ]'
    expect "$name $args: usage on stderr" '[[ "$err" == *"Usage: $name [OPTIONS]"* ]]'
  done
  run "$program" --bogus
  expect "$name --bogus: stderr names the argument" '[[ "$err" == "$name: "*"--bogus"* ]]'

  # The data directory: a plain file stands where it should be.
  : >"$work/taken"
  (cd "$work" && BELONGINGSBOOK_DATA="$work/taken/data" TERM=xterm "$program" </dev/null >"$work/out" 2>"$work/err")
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
  expect "$name with an unusable data directory exits 1" '[ $status = 1 ] && [ -z "$out" ]'
  expect "$name tells which data directory and why" \
    '[ "$err" = "$name: cannot use the data directory $work/taken/data (BELONGINGSBOOK_DATA): Not a directory" ]'
done

if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "command line checks passed for: $*"
