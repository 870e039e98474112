"""The catalogues against the sources: lupdate, run on copies of the .ts
files with the sources each catalogue is made from, must find every message
already there and translated, and none gone. Each translation is in its
catalogue's script: no Latin word in a Russian one but the few names the
program is written with, no Cyrillic word in an English one but the name
cell's word.

    catalogue_test.py LUPDATE SOURCE_DIR BINARY_DIR [LUPDATE_OPTION...]
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from kvtest import check, failures  # noqa: E402

lupdate, source_dir, binary_dir = sys.argv[1:4]
options = sys.argv[4:]
ui = os.path.join(source_dir, "src", "ui")
# Each catalogue, the list of its sources, and lupdate's options for it.
CATALOGUES = [
    ("kvirlon_ru.ts", "kvirlon.lst", options),
    ("kvirlon_en.ts", "kvirlon.lst", options),
    ("kvirlon_qt_ru.ts", "kvirlon_qt.lst", ["-no-obsolete", "-locations", "none"]),
]
# Latin words a Russian text may hold: names of formats (and the endings of
# their files), encodings, keys, programs, a font and its package, and the
# program itself, and the options of its command line and their values.
LATIN_IN_RUSSIAN = {"CSV", "PDF", "UTF", "Windows", "JavaScript", "Ctrl", "T", "OK", "kvirlon", "pdf",
                    "txt", "utf", "cp", "html", "htm", "csv", "ods", "xlsx", "xls", "ODS", "XLSX", "tmp",
                    "LibreOffice", "Excel", "DejaVu", "Sans", "fonts", "dejavu", "core", "Qt", "offscreen",
                    "yes", "no", "auto", "JPEG", "PNG", "WebP", "jpg", "jpeg", "png", "webp"}
# Cyrillic words an English text may hold: the word a table's header names
# the name cell with, and the name of the pictures' folder, as the program
# writes and reads them.
CYRILLIC_IN_ENGLISH = {"имя", "изображения"}


work = tempfile.mkdtemp()
try:
    for ts, lst, opts in CATALOGUES:
        copy = os.path.join(work, ts)
        shutil.copyfile(os.path.join(ui, ts), copy)
        # Without -no-obsolete: a message whose source is gone stays, marked.
        opts = [o for o in opts if o != "-no-obsolete"]
        done = subprocess.run([lupdate, *opts, "@" + os.path.join(binary_dir, "catalogues", lst), "-ts", copy],
                              capture_output=True, text=True, timeout=300)
        check("lupdate %s" % ts, done.returncode == 0, done.stderr)
        new = re.search(r"Found (\d+) source text\(s\) \((\d+) new", done.stdout)
        check("%s: every message of the sources is in it" % ts, new and new.group(2) == "0", done.stdout)
        russian = "_ru" in ts
        for context in ET.parse(copy).getroot().iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                source = message.findtext("source")
                translation = message.find("translation")
                kind = translation.get("type")
                where = "%s: %s: %r" % (ts, name, source)
                check(where + " is finished", kind not in ("unfinished", "vanished", "obsolete"), kind)
                forms = [f.text or "" for f in translation.iter("numerusform")] or [translation.text or ""]
                for text in forms:
                    check(where + " is translated", text != "")
                    if russian:
                        # The command line's options, arguments and codes; a mnemonic's mark.
                        words = re.sub(r"--[\w-]+|%n|0x[0-9A-F]+", "", text).replace("&", "")
                        latin = set(re.findall(r"[A-Za-z]+", words)) - LATIN_IN_RUSSIAN
                        check(where + " has no Latin word", not latin, "%r: %s" % (text, sorted(latin)))
                    else:
                        cyrillic = set(re.findall("[\u0400-\u04ff]+", text)) - CYRILLIC_IN_ENGLISH
                        check(where + " has no Cyrillic word", not cyrillic, repr(text))
                    # The arguments a source takes are all in its translation.
                    marks = set(re.findall(r"%\d|%n", source))
                    check(where + " keeps its arguments", marks <= set(re.findall(r"%\d|%n", text)), repr(text))
finally:
    shutil.rmtree(work)

print("catalogues: %d failed" % len(failures))
sys.exit(1 if failures else 0)
