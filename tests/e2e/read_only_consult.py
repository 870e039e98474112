"""The installed sample consulted as a user who may not write it, driven only
through the accessibility interface: the base opens (no offer to make a new
one), a whole consultation runs to its end, and the editor's add refuses at
once saying the base is read-only; the sample's files stay as they were.

    read_only_consult.py SAMPLE_FOLDER
"""

import hashlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from kvtest import check, failures  # noqa: E402
from atspi_driver import (answer_box, application, do, enabled, find, find_all, labels_text, press,
                          set_text, top_level, wait_for)

sample = sys.argv[1]


def digests():
    """Every file of the sample, its pictures' folder's included."""
    found = {}
    for folder, _, names in os.walk(sample):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, sample)] = hashlib.sha256(f.read()).hexdigest()
    return found


before = digests()
check("not writable for this user", not os.access(sample, os.W_OK), os.getuid())
app = application("kvirlon")
main = top_level(app, "frame", "Подключена база знаний", prefix=True)
start = find(main, "push button", "запуск")
wait_for("start enabled", lambda: enabled(start))

# Five answers, the first option each time, to the end.
do(start)
for k in range(1, 6):
    wait_for("question %d" % k, lambda: "( %d вопрос из 5)" % k in labels_text(main))
    groups = [g for g in find_all(main, "panel") if find_all(g, "radio button")]
    check("an options group at question %d" % k, len(groups) == 1, len(groups))
    options = find_all(groups[0], "radio button")
    check("options at question %d" % k, len(options) > 0)
    do(options[0])
    press(main, "далее ")
answer_box(app, "No", "Тест завершен. Сохранить результат и начать заново?")
pane = find(main, "text", "результат")
check("a listing at the end", bool(pane.queryText().getText(0, -1).strip()))
# Stopped without saving: the consultation ends, nothing written anywhere.
press(main, "стоп")
answer_box(app, "No", "Тест завершен. Сохранить результат?")
wait_for("idle again", lambda: enabled(find(main, "push button", "запуск")))

# The editor: an add is refused at once, before anything is asked.
press(main, "редактор")
editor = top_level(app, "frame", "Редактор", prefix=True)
set_text(find(editor, "text", "имя"), "Ёж")
for k in range(1, 6):
    set_text(find(editor, "text", "атрибут №%d" % k), "x")
press(editor, "добавить")
title, texts = answer_box(app, "OK", "только для чтения")
check("the add says why", any("изменения не записать" in t for t in texts), texts)

check("the sample unchanged", digests() == before)
if failures:
    print("%d failed" % len(failures))
    sys.exit(1)
print("read-only consultation: all passed")
