#!/usr/bin/env bash
# Makes the locales the language tests run under into FOLDER, for LOCPATH:
# ru_RU.UTF-8, ru_RU.CP1251 and en_US.UTF-8 from the system's locale sources
# (Debian's locales package). The system's own locales are not touched.
#
#     make_locales.sh FOLDER
set -euo pipefail
folder=$1
mkdir -p "$folder"
for locale in ru_RU.UTF-8 ru_RU.CP1251 en_US.UTF-8; do
  [ -f "$folder/$locale/LC_CTYPE" ] && continue
  # localedef warns of characters a charmap lacks; the locale is made all the same.
  localedef --no-archive -i "${locale%.*}" -f "${locale#*.}" "$folder/$locale" >/dev/null 2>&1 ||
    [ -f "$folder/$locale/LC_CTYPE" ]
done
