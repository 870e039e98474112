"""Every text this program writes of its own spells "объект". The
misspelling "обьект" stays only where the program's users have always met
it: the two base files' names and the few texts of the editor and the main
window that keep their original wording.

    spelling_test.py SOURCE_DIR
"""

import os
import re
import sys

root = sys.argv[1]
FOLDERS = ["src", "tests", "docs", "examples", "packaging", "tools", "bench", "fuzz", ".ci"]
FILES = ["README.md", "CMakeLists.txt"]
KEPT = [
    r"база обьектов\.db",                         # the objects file's name
    r"Всего обьектов в базе: ",                    # the editor's count line
    r"Неправильные параметры обьекта\.",           # the editor's warning
    r'"обьект "',                                  # the editor's add line, as code writes it
    r'"обьект \\"',
    r"обьект [^\n]{0,120}?(НЕ )?добавлен в базу данных",  # ... and as it reads
]
WORD = re.compile("обьект", re.IGNORECASE)
TEXT_SUFFIXES = (".cpp", ".h", ".ui", ".py", ".sh", ".md", ".txt", ".1", ".xml", ".desktop",
                 ".ts", ".cmake", ".js", ".css", ".html", ".tsv", ".json", "")


def paths():
    for name in FILES:
        yield os.path.join(root, name)
    for folder in FOLDERS:
        for top, dirs, files in os.walk(os.path.join(root, folder)):
            dirs[:] = [d for d in dirs if d not in ("build", "corpus", "csv_corpus", "data")]
            for f in files:
                if f.endswith(TEXT_SUFFIXES):
                    yield os.path.join(top, f)


found = []
for path in paths():
    if os.path.abspath(path) == os.path.abspath(__file__):
        continue
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except (UnicodeDecodeError, FileNotFoundError, IsADirectoryError):
        continue
    cleared = text
    for kept in KEPT:
        cleared = re.sub(kept, lambda m: "#" * len(m.group(0)), cleared)
    for m in WORD.finditer(cleared):
        line = text.count("\n", 0, m.start()) + 1
        found.append("%s:%d: %s" % (os.path.relpath(path, root), line, text.splitlines()[line - 1].strip()))

for f in found:
    print("misspelt: " + f)
print("spelling: %d misspelt" % len(found))
sys.exit(1 if found else 0)
