#!/usr/bin/env bash
# The install tree: `cmake --install` into a temporary prefix gives exactly
# the programs, their manual pages and the documentation; the installed
# KARDO, started from an unrelated directory with an empty data directory,
# reaches its menu, hands over to the installed CAVEL and UTILITY (whose
# program is kardo-utility) and gets the terminal back; without
# BELONGINGSBOOK_DATA the programs keep their files in the XDG data
# directory of a home made for the test, created for its owner only; the
# manual pages read with man -l.
# Usage: install_test.sh CMAKE BUILD_DIR VERSION
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../terminal/tmux_lib.sh"
require_tmux
command -v man >/dev/null 2>&1 || skip "man (man-db) is not installed"
cmake=${1:?usage: $0 CMAKE BUILD_DIR VERSION}
build=$2
version=$3
work=$(mktemp -d)
trap 'tmux_cleanup; rm -rf "$work"' EXIT
prefix=$work/prefix
elsewhere=$work/elsewhere
data=$work/belongings
mkdir "$elsewhere" "$data"

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAILED: cmake --install"; exit 1; }
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
check '[ "$installed" = "$(LC_ALL=C sort "$here/installed_files.txt")" ]' \
  "the install tree should hold exactly installed_files.txt, it holds: $installed"
check '[ "$("$prefix/bin/kardo" --version)" = "kardo (BelongingsBook) $version" ]' "the installed kardo's version"

# The program running in the pane, by the executable the system started.
running() {
  local shell child
  shell=$(tmux_cmd display-message -p -t "$TMUX_SESSION" '#{pane_pid}')
  child=$(pgrep -P "$shell" | head -n 1)
  readlink "/proc/$child/exe"
}
expect_running() {
  local i
  for ((i = 0; i < 100; i++)); do
    [ "$(running)" = "$prefix/bin/$1" ] && return 0
    sleep 0.05
  done
  echo "FAILED: $prefix/bin/$1 should be running, found $(running)"
  screen_text
  exit 1
}

# Only the system's own directories on PATH: the programs find each other
# beside the installed kardo, not in the build tree.
tmux_start "$elsewhere" "PATH=/usr/bin:/bin BELONGINGSBOOK_DATA=$data $prefix/bin/kardo"
wait_for "Select a function:"
wait_for "<7> Insurance Planning"
expect_running kardo

send 7
wait_for "INSURANCE PLANNING"
wait_for "<1> Life Insurance Planner"
expect_running cavel
send F10
wait_for "Select a function:"
wait_for "<7> Insurance Planning"
expect_running kardo

send 4
wait_for "<1> Build / Rebuild Indexes"
wait_for "ESC/F10 - MAIN MENU"
expect_running kardo-utility
send Escape
wait_for "Select a function:"
wait_for "<7> Insurance Planning"
expect_running kardo

send F10
wait_for "[program ended]"
check '[ -z "$(ls -A "$elsewhere")" ]' "nothing should be written into the current directory: $(ls -A "$elsewhere")"
for file in KARDO.BMS KARDO.DAT KARDO.INV CAVEL.DAT INV-MEM.DAT; do
  check '[ -f "$data/$file" ]' "$file should be in the data directory"
done

# Without BELONGINGSBOOK_DATA: ~/.local/share/belongingsbook of the home,
# created 0700 on first use, nothing where the program was started.
home=$work/home
own=$home/.local/share/belongingsbook
mkdir "$home"
TMUX_SESSION="$TMUX_SESSION-home"
tmux_start "$elsewhere" "env -u BELONGINGSBOOK_DATA -u XDG_DATA_HOME HOME=$home $prefix/bin/kardo"
wait_for "Select a function:"
send F10
wait_for "[program ended]"
check '[ "$(stat -c %a "$own")" = 700 ]' "the default data directory $own should be made for its owner only"
for file in KARDO.BMS KARDO.DAT KARDO.INV; do
  check '[ -f "$own/$file" ]' "$file should be in the default data directory $own"
done
check '[ -z "$(ls -A "$elsewhere")" ]' "nothing should be written into the current directory: $(ls -A "$elsewhere")"

# XDG_DATA_HOME, when set, holds it instead; "." asks for the current
# directory. kardo-utility finds the catalog there.
xdg=$work/xdg
mkdir -p "$xdg/belongingsbook"
cp "$here/../fixtures/catalog-small/"* "$xdg/belongingsbook/"
home_before=$(cd "$home" && find . | LC_ALL=C sort)
status=0
(cd "$elsewhere" && env -u BELONGINGSBOOK_DATA HOME="$home" XDG_DATA_HOME="$xdg" "$prefix/bin/kardo-utility" check) \
  >"$work/check.txt" 2>&1 || status=$?
check '[ $status = 0 ]' "kardo-utility check should find the catalog in \$XDG_DATA_HOME/belongingsbook: $(cat "$work/check.txt")"
cp "$here/../fixtures/catalog-small/"* "$elsewhere/"
(cd "$elsewhere" && BELONGINGSBOOK_DATA=. HOME="$home" "$prefix/bin/kardo-utility" rebuild) >"$work/rebuild.txt" 2>&1 ||
  status=$?
check '[ $status = 0 ]' "kardo-utility rebuild should work in the current directory: $(cat "$work/rebuild.txt")"
check '[ "$(cd "$home" && find . | LC_ALL=C sort)" = "$home_before" ]' \
  "with XDG_DATA_HOME or BELONGINGSBOOK_DATA=. set nothing should be written into the home"

# UTILITY's modules are found beside the installed program (not in the
# build tree). Without one, the verb that needs it is refused in one line
# naming it, exit status 2, and writes nothing:
# refused_without MODULE WHAT OUTPUT VERB...
refused_without() {
  local module=$prefix/lib/belongingsbook/kardo-utility/$1 what=$2 output=$3 status=0
  shift 3
  mv "$module" "$work/moved.so"
  (cd "$elsewhere" && BELONGINGSBOOK_DATA=. HOME="$home" "$prefix/bin/kardo-utility" "$@") \
    >"$work/missing.txt" 2>&1 || status=$?
  mv "$work/moved.so" "$module"
  check '[ $status = 2 ] && [ "$(wc -l <"$work/missing.txt")" = 1 ] && grep -qF "$module" "$work/missing.txt"' \
    "without its module the $what should be refused in one line naming it, status 2 (got $status): $(cat "$work/missing.txt")"
  check '[ ! -e "$output" ]' "without its module no $what should be written"
}

# The claim report is made in the reports' module.
status=0
(cd "$elsewhere" && BELONGINGSBOOK_DATA=. HOME="$home" "$prefix/bin/kardo-utility" report pdf "$work/claim.pdf") \
  >"$work/report.txt" 2>&1 || status=$?
check '[ $status = 0 ] && [ "$(head -c 5 "$work/claim.pdf")" = "%PDF-" ]' \
  "kardo-utility report pdf should make the report with the installed module: $(cat "$work/report.txt")"
refused_without reports.so report "$work/none.pdf" report pdf "$work/none.pdf"

# The backup is written and read in the archive's module.
status=0
(cd "$elsewhere" && BELONGINGSBOOK_DATA=. HOME="$home" "$prefix/bin/kardo-utility" backup "$work/backup.tar.gz" &&
  BELONGINGSBOOK_DATA=. HOME="$home" "$prefix/bin/kardo-utility" backup --list "$work/backup.tar.gz") \
  >"$work/backup.txt" 2>&1 || status=$?
check '[ $status = 0 ] && grep -q MANIFEST "$work/backup.txt"' \
  "kardo-utility backup and backup --list should work with the installed module: $(cat "$work/backup.txt")"
refused_without archive.so backup "$work/none.tar.gz" backup "$work/none.tar.gz"

# The phone's server runs in the phone's module: it serves until told to
# end (SIGTERM), and without the module it is refused before any key is made.
(cd "$elsewhere" && BELONGINGSBOOK_DATA=. HOME="$home" exec "$prefix/bin/kardo-utility" serve) >"$work/serve.txt" 2>&1 &
server=$!
# It is told to end once it has answered a request (an unpaired one: 401),
# so that the end does not race the server's start.
for _ in $(seq 300); do grep -q '^Serving catalog' "$work/serve.txt" && break; sleep 0.1; done
port=$(sed -n 's|^Open http://127.0.0.1:\([0-9]*\)/pair/.*|\1|p' "$work/serve.txt")
answer=
if [ -n "$port" ] && exec 3<>"/dev/tcp/127.0.0.1/$port"; then
  printf 'GET / HTTP/1.0\r\n\r\n' >&3
  read -r -t 10 answer <&3 || true
  exec 3<&-
fi
check '[[ "$answer" == "HTTP/1.1 401"* ]]' "kardo-utility serve should answer with the installed module: '$answer' $(cat "$work/serve.txt")"
[ -n "$answer" ] || kill -KILL "$server"  # never serving: no end to wait for
kill -TERM "$server" 2>/dev/null
status=0
wait "$server" || status=$?
check '[ $status = 0 ] && grep -q "^Stopped.$" "$work/serve.txt"' \
  "kardo-utility serve should end on SIGTERM (status $status): $(cat "$work/serve.txt")"
refused_without phone.so "phone server" "$elsewhere/PHONE-TLS.PEM" serve --tls

# The manual pages: found under the prefix, formatted without complaint,
# with the sections a user looks for.
for page in kardo cavel kardo-utility; do
  file=$prefix/share/man/man1/$page.1.gz
  check '[ "$(MANPATH=$prefix/share/man man -w "$page")" = "$file" ]' "man should find $page(1) under the prefix"
  MANWIDTH=80 man --warnings -l "$file" >"$work/$page.txt" 2>"$work/$page.warnings"
  check '[ ! -s "$work/$page.warnings" ]' "$page(1) formats with warnings: $(cat "$work/$page.warnings")"
  check 'grep -q "^NAME" "$work/$page.txt" && grep -q "^       $page - " "$work/$page.txt"' "$page(1) has its NAME line"
  for section in SYNOPSIS OPTIONS KEYS FILES ENVIRONMENT "EXIT STATUS" EXAMPLES "SEE ALSO"; do
    check 'grep -qx "$section" "$work/$page.txt"' "$page(1) should have the section $section"
  done
  check 'grep -q "BELONGINGSBOOK_DATA" "$work/$page.txt"' "$page(1) should tell of BELONGINGSBOOK_DATA"
  check 'tail -n 1 "$work/$page.txt" | grep -q "BelongingsBook $version"' "$page(1) should carry version $version"
done
echo "install test passed"
