#!/usr/bin/env bash
# The help keys and function 7 through the real terminal: CAVEL's help on
# F2 on the menu, the worksheet and the policy list (its help text copied
# into the data directory at the start), UTILITY's help on F1, then the
# claim report, a backup and a restore chosen from UTILITY's menu as a
# person would, the files checked with pdftotext and cmp.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../terminal/tmux_lib.sh"
if ! command -v tmux >/dev/null 2>&1 || ! command -v pdftotext >/dev/null 2>&1; then
  echo "tmux or pdftotext is not installed: SKIPPED"
  exit 77
fi
cavel=$(realpath "$1")
utility=$(realpath "$2")
data=$(mktemp -d)
keep=$(mktemp -d)
trap 'tmux_cleanup; rm -rf "$data" "$keep"' EXIT
cp "$here/../fixtures/catalog-small/"* "$data/"
chmod u+w "$data"/*

tmux_start "$data" "$cavel"
wait_for "INSURANCE PLANNING"
wait_for "F2 - HELP"
send F2
wait_for "<  HELP  SCREEN  >"
wait_for "THE INSURANCE PLANNER has two parts:"
wait_for "Push any key to continue..."
send x
wait_for "Select one:"
wait_gone "HELP  SCREEN"
send 1
wait_for "F2 - Help"
send F2
wait_for "THE LIFE INSURANCE WORKSHEET"
send x
wait_for "F6 - Printed Report"
wait_gone "HELP  SCREEN"
send F9
wait_for "Select one:"
send 2
wait_for "F1 - Add/Edit"
send F2
wait_for "THE POLICY RECORDS"
send x
wait_for "F1 - Add/Edit"
check '[ "$(stat -c %s "$data/BB-HELP.DAT")" = 15450 ]' "CAVEL copies its help text into the data directory"

# UTILITY in a session of its own, started before CAVEL's is closed (the
# server stays up).
cavel_session=$TMUX_SESSION
TMUX_SESSION="$TMUX_SESSION-utility"
tmux_start "$data" "$utility"
tmux_cmd kill-session -t "$cavel_session"
wait_for "INVENTORY UTILITIES"
wait_for "F1 - HELP"
send F1
wait_for "THE INVENTORY UTILITIES look after the files of the current catalog."
send x
wait_for "Select a function:"
send 7
wait_for "CLAIM REPORT, BACKUP AND RESTORE"
send F1
wait_for "<1> Claim Report: a PDF of every entry"
send x
wait_for "Data directory: $data"

send 1
wait_for "Paper: A4 or Letter?"
send a
wait_for "Name of the PDF file (Enter: KARDO-CLAIM.PDF)"
send Enter
wait_for "The report is in $data/KARDO-CLAIM.PDF: 15 entries, total value"
wait_for "\$3,106.63, 2 pages."
check 'pdftotext "$data/KARDO-CLAIM.PDF" - | grep -q "Page 1 of 2"' "the PDF reads back with its footer"
send x
wait_for "Select a function:"

send 2
wait_for "Name of the backup file"
send "$keep/HOME.TAR.GZ" Enter
wait_for "Encrypt (Y/N)?"
send n
wait_for "The backup is in $keep/HOME.TAR.GZ: 9 files"
send x
wait_for "Select a function:"
cp "$data/KARDO.DAT" "$keep/KARDO.DAT.then"
printf 'spoiled' > "$data/KARDO.DAT"

send 3
wait_for "Name of the backup file"
send "$keep/HOME.TAR.GZ" Enter
wait_for "The backup is whole: 9 files"
wait_for "Restore these files now? (Y/N)"
send y
wait_for "Restored 9 files."
check 'cmp -s "$data/KARDO.DAT" "$keep/KARDO.DAT.then"' "the catalog is as it was at the backup"
check 'ls -d "$data"/BEFORE-RESTORE-* >/dev/null' "the replaced files are kept"
check 'grep -q spoiled "$data"/BEFORE-RESTORE-*/KARDO.DAT' "the replaced catalog waits in the folder"
send x
wait_for "Select a function:"
echo "help keys and function 7 through the terminal: passed"
