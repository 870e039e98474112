#!/usr/bin/env bash
# Refreshes the README's screenshots: builds, then drives the installed
# program through its accessibility interface and keeps the screenshots it
# takes (idle, question 3 in detail, the editor after adding objects, the
# base table, the preview of a teacher's .ods before its import); writes
# the sample's web page (docs/пример.html) and photographs it in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
ensure_packages "${kvirlon_build_packages[@]}" "${kvirlon_test_packages[@]}"
cmake --preset test >/dev/null
cmake --build --preset test -j "$(nproc)" >/dev/null
# The windows as the program's original texts have them (the driver knows
# those texts), Qt's own buttons in English.
env LC_ALL=C.UTF-8 LANGUAGE= bash tests/e2e/run.sh build/test docs/screenshots

# The main window, the editor and the base window in English, for
# docs/guide.md: the language
# test, run under en_US.UTF-8, takes them on its way.
bash tests/i18n/make_locales.sh build/test/locales
env KVIRLON_SCREENSHOTS="$PWD/docs/screenshots" QT_QPA_PLATFORM=offscreen LC_ALL=en_US.UTF-8 LANGUAGE= \
  LOCPATH="$PWD/build/test/locales" build/test/tests/language_test mainPathsSpeakTheUsersLanguage \
  theBaseWindowSpeaksTheUsersLanguage >/dev/null

# The printable base and the key of the bundled sample, first pages as pictures.
sample=$(mktemp -d)
trap 'rm -rf "$sample"' EXIT
build/test/examples/make_base examples/animals.tsv "$sample"
cp -r examples/изображения "$sample"/
build/test/src/app/kvirlon --export-pdf "$sample/base.pdf" "$sample" 2>/dev/null
pdftoppm -r 70 -png -f 1 -l 1 -singlefile "$sample/base.pdf" docs/screenshots/base-pdf
build/test/src/app/kvirlon --export-key "$sample/key.pdf" "$sample" 2>/dev/null
pdftoppm -r 70 -png -f 1 -l 1 -singlefile "$sample/key.pdf" docs/screenshots/key-pdf

# The sample's consultation as a web page, and that page in headless Chromium
# at 360 and 1280 pixels wide (the browser test takes the pictures).
build/test/src/app/kvirlon --export-html docs/пример.html "$sample" 2>/dev/null
/usr/bin/python3 tests/web/page_test.py "$PWD/build/test/src/app/kvirlon" \
  "$PWD/build/test/tests/consultation_driver" examples/animals.tsv docs/screenshots >/dev/null
