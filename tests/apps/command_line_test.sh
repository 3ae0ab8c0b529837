#!/usr/bin/env bash
# The command line of the three programs: --version and --help print and
# end without touching the terminal or any file, anything else gives the
# usage on stderr and exit status 2, and a data directory that cannot be
# used ends the program with a message and status 1 before the terminal is
# taken. Runs without a terminal, as a script or CI would call them.
# Usage: command_line_test.sh VERSION KARDO CAVEL UTILITY
set -u
version=${1:?usage: $0 VERSION KARDO CAVEL UTILITY}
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
  if has_control_bytes "$work/out" || has_control_bytes "$work/err"; then
    fail "$(basename "$program") $*: wrote terminal control sequences"
  fi
}

# has_control_bytes FILE: whether FILE holds a control character other than
# the line end (ESC, BEL, CR ... that a terminal would obey).
has_control_bytes() {
  LC_ALL=C tr -d '\n' <"$1" | LC_ALL=C grep -q '[[:cntrl:]]'
}

expect() {  # expect WHAT CONDITION
  eval "$2" || fail "$1 (status $status, stdout '$out', stderr '$err')"
}

for program in "$@"; do
  name=$(basename "$program")

  run "$program" --version
  expect "$name --version" '[ $status = 0 ] && [ "$out" = "$name (BelongingsBook) $version" ] && [ -z "$err" ]'

  for help in --help -h; do
    run "$program" $help
    expect "$name $help" '[ $status = 0 ] && [ -z "$err" ]'
    expect "$name $help names the usage" '[[ "$out" == *"Usage: $name [OPTIONS]"* ]]'
    expect "$name $help names --version" '[[ "$out" == *"--version"* ]]'
    expect "$name $help points to the manual" '[[ "$out" == *"see $name(1)"* ]]'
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
  # An argument quoted in the error is shown escaped (run fails on a raw
  # control character).
  run "$program" $'--bo\e]0;pwned\agus' $'\r'
  expect "$name: an argument with control characters exits 2" '[ $status = 2 ]'
  expect "$name: stderr shows the argument escaped" '[[ "$err" == *"--bo\x1B]0;pwned\x07gus"* ]]'

  # The data directory: a plain file stands where it should be.
  : >"$work/taken"
  (cd "$work" && BELONGINGSBOOK_DATA="$work/taken/data" TERM=xterm "$program" </dev/null >"$work/out" 2>"$work/err")
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
  expect "$name with an unusable data directory exits 1" '[ $status = 1 ] && [ -z "$out" ]'
  expect "$name tells which data directory and why" \
    '[ "$err" = "$name: cannot use the data directory $work/taken/data (BELONGINGSBOOK_DATA): Not a directory" ]'
  # The directory as the environment names it, escaped.
  (cd "$work" && BELONGINGSBOOK_DATA="$work/taken/"$'\e[2J\r' TERM=xterm "$program" </dev/null >"$work/out" 2>"$work/err")
  status=$?
  err=$(cat "$work/err")
  expect "$name names a data directory with control characters escaped" \
    '[ $status = 1 ] && [ "$err" = "$name: cannot use the data directory $work/taken/\x1B[2J\x0D (BELONGINGSBOOK_DATA): Not a directory" ]'
  if has_control_bytes "$work/err"; then fail "$name: wrote the data directory's control characters"; fi
done

if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "command line checks passed for: $*"
