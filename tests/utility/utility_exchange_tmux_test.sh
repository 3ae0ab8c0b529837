#!/usr/bin/env bash
# UTILITY's menu item 6 on the real terminal: the catalog exported to a CSV
# file typed at the prompt (read back with Python's csv module, as a
# spreadsheet would), then to a dBASE table, then a CSV file imported.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../terminal/tmux_lib.sh"
require_tmux
utility=$(realpath "$1")
fixture="$here/../fixtures/catalog-small"
data=$(mktemp -d)
trap 'tmux_cleanup; rm -rf "$data"' EXIT
cp "$fixture"/* "$data/"
chmod u+w "$data"/*

tmux_start "$data" "$utility"
wait_for "Select a function:"
wait_for "<6> Export / Import"

send 6
wait_for "EXPORT / IMPORT"
wait_for "<2> Export to a CSV file, deleted entries too"
send 2
wait_for "File name [KARDO.CSV]:"
send -l items.csv
send Enter
wait_for "Written: items.csv"
send Space
wait_for "Select a function:"
check '[ -f "$data/items.csv" ]' "items.csv should be written in the catalog's directory"
if command -v python3 >/dev/null 2>&1; then
  rows=$(python3 -c '
import csv, sys
with open(sys.argv[1], newline="", encoding="utf-8") as f:
    rows = list(csv.reader(f))
print(len(rows), rows[0][2], rows[12][1], rows[12][2], rows[16][-1])' "$data/items.csv")
  check '[ "$rows" = "17 DESCRIPTION deleted RUG 400.05" ]' "the CSV should read back as 17 rows, found: $rows"
fi

send 6
wait_for "EXPORT / IMPORT"
send 3
wait_for "File name [KARDO.DBF]:"
send Enter
wait_for "Written: KARDO.DBF"
send Space
wait_for "Select a function:"
if perl -MXBase -e 1 2>/dev/null; then
  count=$(perl -MXBase -e '$t = XBase->new($ARGV[0]) or die; print $t->last_record + 1' "$data/KARDO.DBF")
  check '[ "$count" = 16 ]' "the table should have 16 records, found $count"
fi

printf 'DESCRIPTION,VALUE\r\nZEBRA RUG,12\r\n' > "$data/new.csv"
send 6
wait_for "EXPORT / IMPORT"
send 4
wait_for "File name:"
send -l new.csv
send Enter
wait_for "1 entry saved in KARDO as entry 17, with their index keys."
send Space
wait_for "Select a function:"
send Escape
wait_for "[program ended]"
