#!/usr/bin/env bash
# Sends the program's CSV export through a real spreadsheet program and back:
# kvirlon --export-csv (UTF-8 and Windows-1251), LibreOffice Calc headless
# opens it (every column as text) and saves it as .ods, then saves that .ods
# as CSV again with the same separator and encoding; kvirlon --import-csv
# reads the result into a fresh folder, and both base files must be the same
# bytes as those exported. Two bases: the bundled sample, and one of texts a
# reader or a spreadsheet could spoil (blanks at either end, blank-only
# texts, quotes, separators, things that look like numbers, dates, formulas).
# At the end, for comparison, what Calc changes in tabs inside cells and
# with its "Standard" column format. Installs LibreOffice
# (libreoffice-calc-nogui) when it is missing.
#
#   tools/libreoffice_roundtrip.sh [KVIRLON]    (default build/test/src/app/kvirlon)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
ensure_packages "${kvirlon_build_packages[@]}" "${kvirlon_test_packages[@]}" "${kvirlon_roundtrip_packages[@]}"

kvirlon=$(realpath "${1:-build/test/src/app/kvirlon}")
if [ ! -x "$kvirlon" ]; then
  echo "no program at $kvirlon: build it first (cmake --build build/test --target kvirlon)" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
objects="база обьектов.db"
questions="база вопросов.db"
# LibreOffice keeps its settings here, not in the user's home.
profile="file://$work/profile"
soffice --version

# The bases, written as the program writes them (zero bytes after each text).
python3 - "$work" examples/animals.tsv <<'PY'
import os, sys
work, sample = sys.argv[1], sys.argv[2]

def field(text):
    data = text.encode("cp1251")
    assert len(data) <= 100, text
    return bytes([len(data)]) + data + bytes(100 - len(data))

def write(folder, rows):
    os.makedirs(folder)
    with open(os.path.join(folder, "база вопросов.db"), "wb") as f:
        f.write(b"".join(field(t) for t in rows[0]))
    with open(os.path.join(folder, "база обьектов.db"), "wb") as f:
        f.write(b"".join(field(t) for row in rows[1:] for t in row))

with open(sample, encoding="utf-8") as f:
    write(os.path.join(work, "sample"), [line.rstrip("\n").split("\t") for line in f if line.strip()])
write(os.path.join(work, "tricky"), [
    ["Трудные тексты", " вопрос с пробелом в начале?", "вопрос; с точкой с запятой?", 'вопрос "в кавычках"?',
     "вопрос, с запятой?", "вопрос с пробелом в конце? "],
    ["Серая цапля", " водоёмы", "очень крупная", "серая", "рыба, лягушки", "перелётная "],
    ["x4", "1", "2", "3", "x", " "],
    [" ", "  ", '"', ";", ",", '  "а; б", в  '],
    ["007", "1,5", "01.02.2024", "=1+1", "TRUE", "-5"],
    ["'апостроф", "«ёлочки» — тире №1", "Ёё", "100%", "1e3", "0x10"],
    ["д" * 100, "пробел  двойной", "Кот", "конец;", ";начало", '""'],
])
write(os.path.join(work, "tabs"), [
    ["Табуляция", "1", "2", "3", "4", "5"],
    ["\t", "табуляция\tвнутри", " \t ", "x", "y", "z"],
])
PY

# What Calc wrote: its byte-order mark, line ends and quotes.
describe_csv() {
  python3 - "$1" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
print("%s, %s line ends, %d quote characters" % (
    "a byte-order mark" if data.startswith(b"\xef\xbb\xbf") else "no byte-order mark",
    "CR LF" if b"\r\n" in data else "LF", data.count(b'"')))
PY
}

# Calc's CSV filter: separator ";" (59), quote (34), the character set (76
# UTF-8, 34 Windows-1251), from line 1; on import the column formats (2:
# text), Russian (1049), quoted fields as text, special numbers detected or
# not; on export the cells as shown.
calc_round_trip() {  # csv in, csv out, character set, column formats, special numbers
  local run
  run=$(dirname "$2")
  mkdir -p "$run/ods"
  soffice -env:UserInstallation="$profile" --headless \
    --infilter="Text - txt - csv (StarCalc):59,34,$3,1,$4,1049,true,$5" \
    --convert-to ods --outdir "$run/ods" "$1" >/dev/null 2>&1
  soffice -env:UserInstallation="$profile" --headless \
    --convert-to "csv:Text - txt - csv (StarCalc):59,34,$3,1,,1049,false,true,true" \
    --outdir "$run/ods" "$run/ods/$(basename "${1%.csv}").ods" >/dev/null 2>&1
  mv "$run/ods/$(basename "$1")" "$2"
}

columns_as_text=1/2/2/2/3/2/4/2/5/2/6/2
status=0
for base in sample tricky; do
  for encoding in utf-8 cp1251; do
    charset=76
    [ "$encoding" = cp1251 ] && charset=34
    run="$work/$base-$encoding"
    mkdir -p "$run/again"
    "$kvirlon" --export-csv "$run/base.csv" --encoding "$encoding" "$work/$base"
    calc_round_trip "$run/base.csv" "$run/back.csv" "$charset" "$columns_as_text" false
    # The base name travels in no CSV: the questions file is there already.
    cp "$work/$base/$questions" "$run/again/"
    import_status=0
    "$kvirlon" --import-csv "$run/back.csv" --replace --questions "$run/again" \
      2>"$run/import.log" || import_status=$?
    verdict="the same bytes"
    if [ "$import_status" -ne 0 ]; then
      verdict="import refused (exit $import_status): $(tr '\n' ' ' <"$run/import.log")"
      status=1
    elif ! cmp -s "$work/$base/$objects" "$run/again/$objects" ||
         ! cmp -s "$work/$base/$questions" "$run/again/$questions"; then
      verdict="DIFFERENT base files"
      status=1
    fi
    rows=$(($(stat -c %s "$work/$base/$objects") / 606))
    printf '%-7s %-7s %2d objects: %s; Calc wrote %s\n' "$base" "$encoding" "$rows" "$verdict" \
      "$(describe_csv "$run/back.csv")"
  done
done

compare() {  # base, column formats, special numbers
  local run="$work/compare-$1-${2:-standard}"
  mkdir -p "$run"
  "$kvirlon" --export-csv "$run/base.csv" "$work/$1"
  calc_round_trip "$run/base.csv" "$run/back.csv" 76 "$2" "$3"
  python3 - "$run/base.csv" "$run/back.csv" <<'PY'
import csv, sys
def rows(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        return list(csv.reader(f, delimiter=";"))
before, after = rows(sys.argv[1]), rows(sys.argv[2])
changed = [(b, a) for rb, ra in zip(before, after) for b, a in zip(rb, ra) if b != a]
for b, a in changed:
    print("  %r -> %r" % (b, a))
print("  (%d of %d cells changed)" % (len(changed), sum(len(r) for r in before)))
PY
}
echo "for comparison: tabs inside cells, columns as text:"
compare tabs "$columns_as_text" false
echo "for comparison: the tricky base with Calc's Standard columns:"
compare tricky "" true
exit $status
