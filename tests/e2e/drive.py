"""The installed program as a person uses it, driven only through its
accessibility interface: first start in an empty folder, a base built in
the editor, a whole consultation in detail, the result saved, and every
file's bytes checked.

    drive.py WORK_FOLDER SCREENSHOT_FOLDER
"""

import os
import subprocess
import sys
import time
import zipfile

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import kvtest  # noqa: E402
from kvtest import check, finish  # noqa: E402
from atspi_driver import (answer_box, application, checked, do, enabled, find, find_all,
                          labels_text, press, set_text, showing, states, text_of, top_level,
                          wait_for)

work, shots = sys.argv[1], sys.argv[2]
# Qt's own buttons speak the user's language (the screenshots are taken in
# Russian); the program's own texts are the same in every language.
RUSSIAN = next((os.environ[v] for v in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")
                if os.environ.get(v)), "").startswith("ru")
YES, NO, SAVE, OPEN, CHOOSE = (("Да", "Нет", "Сохранить", "Открыть", "Выбрать") if RUSSIAN
                               else ("Yes", "No", "Save", "Open", "Choose"))


def screenshot(window_name, file_name):
    """Screenshots are taken with the X tools; driving stays with AT-SPI."""
    time.sleep(0.4)
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", window_name],
                         capture_output=True, text=True).stdout.split()
    if not ids:
        print("no window for screenshot", window_name)
        return
    xwd = subprocess.run(["xwd", "-silent", "-id", ids[0]], capture_output=True).stdout
    pnm = subprocess.run(["xwdtopnm"], input=xwd, capture_output=True).stdout
    png = subprocess.run(["pnmtopng"], input=pnm, capture_output=True).stdout
    with open(os.path.join(shots, file_name), "wb") as out:
        out.write(png)


def cp1251(text):
    return text.encode("cp1251")


def record(*fields):
    return kvtest.record(fields)


BASE = "Домашние животные"
QUESTIONS = ["Какого размера?", "Чем покрыто?", "Как подаёт голос?", "Где живёт?", "Сколько лап?"]
OBJECTS = [
    ["Кот", "маленький", "шерсть", "мяукает", "в доме", "4"],
    ["Пёс", "средний", "шерсть", "лает", "в будке", "4"],
    ["Корова", "большой", "шерсть", "мычит", "в хлеву", "4"],
    ["Курица", "маленький", "перья", "кудахчет", "в курятнике", "2"],
]
REFUSED = ["Ёж", "маленький", "иглы", "", "в лесу", "4"]
EDITOR = "Редактор базы знаний"
CONNECTED = 'Подключена база знаний: "'

app = application("kvirlon")

# First start in an empty folder: the prompt, answered Yes.
title, texts = answer_box(app, YES, "Файл базы вопросов не найден")
check("prompt title", title == "Information", title)
check("prompt text", "Файл базы вопросов не найден.Создать новую базу вопросов?" in texts, texts)
main = top_level(app, "frame", CONNECTED, prefix=True)
check("caption on a new base", main.name == CONNECTED + '"', main.name)
editor = top_level(app, "frame", EDITOR)
check("editor shown", showing(editor))
check("both files made empty",
      os.path.getsize(os.path.join(work, "база вопросов.db")) == 0
      and os.path.getsize(os.path.join(work, "база обьектов.db")) == 0)

# The base name and the five questions.
set_text(find(editor, "text", "имя базы знаний"), BASE)
for k, question in enumerate(QUESTIONS, 1):
    set_text(find(editor, "text", "вопрос для  атрибута №%d" % k), question)
press(editor, "сохранить")
wait_for("questions saved", lambda: 'База вопросов "%s" обновлена ' % BASE in labels_text(editor))

def back_to_main(editor, caption=None):
    """Escape closes the editor; the main window comes back, the base connected.
    (A key synthesized before the editor has the focus can be lost: retried.)"""
    for attempt in range(3):
        pyatspi.Registry.generateKeyboardEvent(0xff1b, None, pyatspi.KEY_SYM)  # Escape
        try:
            wait_for("editor hidden", lambda: not showing(editor), 5)
            break
        except Exception:
            if attempt == 2:
                raise
    return top_level(app, "frame", caption or CONNECTED + BASE + '"')


def menu_command(window, menu, item):
    """A command of the base window through its menu, as a screen reader
    user gives it: the menu opened, then its item."""
    top = find(window, "menu item", menu)
    do(top, ("ShowMenu",))
    entry = find(top, "menu item", item, visible=False)
    wait_for("%r enabled" % item, lambda: enabled(entry))
    do(entry)


def press_prefix(root, prefix):
    """A button whose name begins with `prefix` (the undo button names what it undoes)."""
    button = wait_for("button %r" % prefix, lambda: next(
        (b for b in find_all(root, "push button") if (b.name or "").startswith(prefix) and showing(b)), None))
    do(button)


def open_table(main):
    """The base table, opened with the editor's button."""
    press(main, "редактор")
    editor = top_level(app, "frame", EDITOR)
    press(editor, "таблица…")
    return editor, top_level(app, "frame", 'Таблица базы знаний - "%s"' % BASE, prefix=True)


# Objects: four accepted, one refused.
def add(fields):
    set_text(find(editor, "text", "имя"), fields[0])
    for k in range(1, 6):
        set_text(find(editor, "text", "атрибут №%d" % k), fields[k])
    press(editor, "добавить")

for n, fields in enumerate(OBJECTS, 1):
    add(fields)
    wait_for("object %d added" % n,
             lambda: "Всего обьектов в базе: %d (из 30)" % n in labels_text(editor))
add(REFUSED)
title, texts = answer_box(app, "OK", "Неправильные параметры обьекта.")
check("warning title", title == "Warning", title)
wait_for("refusal line", lambda: "обьект Ёж НЕ добавлен в базу данных" in labels_text(editor))
check("count after refusal", "Всего обьектов в базе: 4 (из 30)" in labels_text(editor))
screenshot(EDITOR, "editor-after-adding.png")

# Back to the main window: Escape closes the editor, the base is connected.
main = back_to_main(editor)
start = find(main, "push button", "запуск")
check("start enabled", enabled(start))
for name in ("далее ", "назад", "стоп", "сохранить  "):
    check("%r disabled while idle" % name, not enabled(find(main, "push button", name)))
screenshot(CONNECTED, "main-idle.png")

# A whole consultation in detail.
detail = find(main, "check box", "подробный результат")
do(detail)
wait_for("detail on", lambda: checked(detail))
do(start)
pane = find(main, "text", "результат")
answers = ["маленький", "шерсть", "мяукает", "в доме", "4"]
for k, answer in enumerate(answers, 1):
    group = find(main, "panel", QUESTIONS[k - 1])
    wait_for("question %d counter" % k, lambda: "( %d вопрос из 5)" % k in labels_text(main))
    options = [r.name for r in find_all(group, "radio button")]
    want = sorted({o[k] for o in OBJECTS}, key=cp1251)
    check("options of question %d" % k, options == want, options)
    do(find(group, "radio button", answer))
    wait_for("listing after question %d" % k, lambda: text_of(pane).startswith("Кот\n"))
    if k == 3:
        screenshot(CONNECTED, "question-3-detailed.png")
    press(main, "далее ")
SEPARATOR = "- " * 14 + "-" + "- " * 20
LISTING = ["Кот", SEPARATOR] + OBJECTS[0][1:] + ["_" * 90]
check("detailed listing", text_of(pane).split("\n") == LISTING, text_of(pane))

# The end prompt, Yes, and the save dialog.
answer_box(app, YES, "Тест завершен. Сохранить результат и начать заново?")
dialog = top_level(app, "dialog", "Сохранить результат?")
name_field = wait_for("file name field", lambda: next(
    (t for t in find_all(dialog, "text") if showing(t) and text_of(t) == "результат теста"), None))
target = os.path.join(work, "итог")
set_text(name_field, target)
do(find(dialog, "push button", SAVE))
title, texts = answer_box(app, "OK", "Результат работы экспертной системы сохранен")
check("confirmation", "Результат работы экспертной системы сохранен " + target + ".txt" in texts, texts)
wait_for("reset", lambda: enabled(find(main, "push button", "запуск")))
check("pane empty after reset", text_of(pane) == "")

# Every byte on disk.
with open(target + ".txt", "rb") as f:
    saved = f.read()
check("saved result bytes", saved == b"".join(cp1251(line) + b"\r\n" for line in LISTING), saved)
with open(os.path.join(work, "база вопросов.db"), "rb") as f:
    questions_file = f.read()
check("questions file bytes", questions_file == record(BASE, *QUESTIONS))
with open(os.path.join(work, "база обьектов.db"), "rb") as f:
    objects_file = f.read()
check("objects file bytes", objects_file == b"".join(record(*o) for o in OBJECTS),
      len(objects_file))

# The base table: opened from the editor's button; one attribute changed and
# one object deleted with the keyboard, saved, and seen by a consultation.
def key(keysym, times=1):
    for _ in range(times):
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
        time.sleep(0.15)

TABLE = 'Таблица базы знаний - "%s"' % BASE
editor, table_window = open_table(main)
grid = find(table_window, "table", "объекты базы")
cells = grid.queryTable()
check("table rows", cells.nRows == len(OBJECTS), cells.nRows)
check("table shows the objects in file order",
      [cells.getAccessibleAt(r, 0).name for r in range(cells.nRows)] == [o[0] for o in OBJECTS])
# The table is the window's first control: it has the keyboard focus.
wait_for("table focused", lambda: pyatspi.STATE_FOCUSED in states(grid), 10)
# From the name of the first row: down to Корова, right to its first
# attribute, edit. (Typed in Latin letters: the synthesized keys of AT-SPI
# reach only the keyboard map of the X server.)
key(0xff54, 2)       # Down
key(0xff53, 1)       # Right
key(0xffbf)          # F2: edit the cell, its text selected
time.sleep(0.3)
CHANGED = "XL"
pyatspi.Registry.generateKeyboardEvent(0, CHANGED, pyatspi.KEY_STRING)
time.sleep(0.3)
key(0xff0d)          # Return
wait_for("cell changed", lambda: cells.getAccessibleAt(2, 1).name == CHANGED, 10)
key(0xff52, 1)       # Up: to Пёс
key(0xffff)          # Delete: the prompt names the row
title, texts = answer_box(app, YES, "Удалить строку 2")
check("delete prompt", any("Удалить строку 2 («Пёс»)?" in t for t in texts), texts)
wait_for("row deleted", lambda: cells.nRows == len(OBJECTS) - 1, 10)
screenshot(TABLE, "table.png")
# A copy of a row: the check says the consultation cannot tell the two apart.
menu_command(table_window, "Правка", "Копировать строку")
wait_for("row copied", lambda: cells.nRows == len(OBJECTS), 10)
findings = find(table_window, "list", "замечания проверки")
wait_for("findings listed", lambda: findings.childCount > 0, 10)
names = [findings.getChildAtIndex(i).name for i in range(findings.childCount)]
check("check finds the copy", any("все пять атрибутов совпадают" in n for n in names), names)
screenshot(TABLE, "table-check.png")
press_prefix(table_window, "Отменить")
wait_for("copy undone", lambda: cells.nRows == len(OBJECTS) - 1, 10)
press(table_window, "Сохранить")
KEPT = [OBJECTS[0], OBJECTS[2][:1] + [CHANGED] + OBJECTS[2][2:], OBJECTS[3]]
# A stored text overwrites only its length byte and its own bytes: the rest
# of the field keeps what the old text left there.
old = cp1251(OBJECTS[2][1])
changed_field = bytes([len(CHANGED)]) + CHANGED.encode() + old[len(CHANGED):] + bytes(100 - len(old))
changed_record = kvtest.field(KEPT[1][0]) + changed_field + kvtest.record(KEPT[1][2:])
wait_for("table saved", lambda: open(os.path.join(work, "база обьектов.db"), "rb").read()
         == record(*KEPT[0]) + changed_record + record(*KEPT[2]), 10)
with open(os.path.join(work, "база обьектов.db.bak"), "rb") as f:
    check("previous objects kept as the backup", f.read() == objects_file)
menu_command(table_window, "Файл", "Закрыть")
wait_for("table closed", lambda: not showing(table_window), 5)
main = back_to_main(editor)
press(main, "запуск")
group = find(main, "panel", QUESTIONS[0])
options = wait_for("options after the table's save",
                   lambda: [r.name for r in find_all(group, "radio button")] or None)
check("consultation sees the change", options == sorted({o[1] for o in KEPT}, key=cp1251), options)
do(find(group, "radio button", CHANGED))
wait_for("listing of the changed object", lambda: text_of(pane).startswith("Корова"))
press(main, "стоп")
answer_box(app, NO, "Тест завершен. Сохранить результат?")

# A teacher's own spreadsheet (.ods, her own header rather than «имя»)
# imported through the table window's preview, then consulted.
IMPORTED = [["Коза", "средний", "шерсть", "блеет", "в хлеву", "4"],
            ["Гусь", "средний", "перья", "гогочет", "на пруду", "2"]]
TEACHERS_HEADER = ["Животное", "Размер", "Покров", "Голос", "Где живёт", "Сколько ног"]


def ods_cell(text):
    return ('<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>'
            % text.replace("&", "&amp;").replace("<", "&lt;"))


ods_path = os.path.join(work, "новые.ods")
with zipfile.ZipFile(ods_path, "w") as z:
    z.writestr("mimetype", "application/vnd.oasis.opendocument.spreadsheet")
    z.writestr("content.xml", '<?xml version="1.0" encoding="UTF-8"?><office:document-content '
               'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
               'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
               'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body>'
               '<office:spreadsheet><table:table table:name="Лист1">'
               + "".join("<table:table-row>%s</table:table-row>" % "".join(ods_cell(c) for c in row)
                         for row in [TEACHERS_HEADER] + IMPORTED)
               + "</table:table></office:spreadsheet></office:body></office:document-content>")
editor, table_window = open_table(main)
cells = find(table_window, "table", "объекты базы").queryTable()
press(table_window, "Импорт таблицы…")
dialog = top_level(app, "dialog", "Импорт объектов из таблицы")
name_field = wait_for("file name field", lambda: next(
    (t for t in find_all(dialog, "text") if showing(t)
     and any(w in (t.name or "").lower() for w in ("name", "имя"))), None))
set_text(name_field, ods_path)
do(find(dialog, "push button", OPEN))
preview = top_level(app, "dialog", "Импорт из таблицы «новые.ods»")
header_box = find(preview, "check box", "Первая строка — заголовок")
questions_box = find(preview, "check box", "Взять вопросы из заголовка")
check("the teacher's header guessed", checked(header_box))
check("a base with questions keeps them unless asked", enabled(questions_box) and not checked(questions_box))
rows = find(preview, "table", "Строки, как их получит таблица").queryTable()
check("the preview shows the rows as the table gets them",
      rows.nRows == len(IMPORTED) and rows.getAccessibleAt(0, 0).name == "Коза", rows.nRows)
screenshot("Импорт из таблицы", "import-preview.png")
press(preview, "Импортировать")
wait_for("rows imported", lambda: cells.nRows == len(KEPT) + len(IMPORTED), 10)
check("imported rows at the end",
      [cells.getAccessibleAt(r, 0).name for r in range(cells.nRows)][-2:] == ["Коза", "Гусь"])
press(table_window, "Сохранить")
wait_for("import saved", lambda: os.path.getsize(os.path.join(work, "база обьектов.db"))
         == 606 * (len(KEPT) + len(IMPORTED)), 10)
menu_command(table_window, "Файл", "Закрыть")
wait_for("table closed", lambda: not showing(table_window), 5)
main = back_to_main(editor)
press(main, "запуск")
group = find(main, "panel", QUESTIONS[0])
wait_for("imported value offered", lambda: "средний" in [r.name for r in find_all(group, "radio button")])
do(find(group, "radio button", "средний"))
wait_for("listing of the imported objects",
         lambda: [l for l in text_of(pane).split("\n") if l in ("Коза", "Гусь")] == ["Коза", "Гусь"])
check("consultation lists the imported objects", True)
press(main, "стоп")
answer_box(app, NO, "Тест завершен. Сохранить результат?")

# Many options, the way a screen reader user meets them: the option last
# clicked keeps the keyboard focus while "далее " is pressed through its
# action, and the options it had are rebuilt.
MANY_QUESTIONS = ["Первый?", "Второй?", "Третий?", "Четвёртый?", "Пятый?"]
with open(os.path.join(work, "база вопросов.db"), "wb") as f:
    f.write(record(BASE, *MANY_QUESTIONS))
with open(os.path.join(work, "база обьектов.db"), "wb") as f:
    f.write(b"".join(record("объект %02d" % i, "a", "b", "c", "d%02d" % min(i, 20), "e%02d" % i)
                     for i in range(30)))
# Through the editor and back: the activation reads the new questions.
press(main, "редактор")
main = back_to_main(top_level(app, "frame", EDITOR))
pane = find(main, "text", "результат")
press(main, "запуск")
for k, answer in enumerate(["a", "b", "c", "d00", "e00"], 1):
    group = find(main, "panel", MANY_QUESTIONS[k - 1])
    do(find(group, "radio button", answer))
    wait_for("listing after %s" % answer, lambda: text_of(pane).startswith("объект 00"))
    if k < 5:
        press(main, "далее ")
press(main, "назад")
group = find(main, "panel", MANY_QUESTIONS[3])
option = find(group, "radio button", "d20")
option.queryComponent().grabFocus()
wait_for("option focused", lambda: pyatspi.STATE_FOCUSED in states(option), 10)
do(option)
wait_for("listing of d20", lambda: text_of(pane).startswith("объект 20"))
press(main, "далее ")
group = find(main, "panel", MANY_QUESTIONS[4])
count = wait_for("30 options at question 5",
                 lambda: len(find_all(group, "radio button")) == 30 or None, 10)
check("options rebuilt while one of them had the focus", count is True)
press(main, "стоп")
answer_box(app, NO, "Тест завершен. Сохранить результат?")

# Another base, opened through the base window's menu as a document, then
# consulted in the main window.
other = os.path.join(os.path.dirname(work), "другая")
os.mkdir(other)
OTHER_QUESTIONS = ["Цвет?", "Форма?", "Вкус?", "Где растёт?", "Когда спеет?"]
with open(os.path.join(other, "база вопросов.db"), "wb") as f:
    f.write(record("Плоды", *OTHER_QUESTIONS))
with open(os.path.join(other, "база обьектов.db"), "wb") as f:
    f.write(record("Яблоко", "красный", "круглый", "сладкий", "сад", "осень")
            + record("Лимон", "жёлтый", "овальный", "кислый", "юг", "зима"))
editor, table_window = open_table(main)
menu_command(table_window, "Файл", "Открыть базу…")
chooser = top_level(app, "dialog", "Открыть базу знаний: один из её файлов или её папка")
folder_field = wait_for("folder name field", lambda: next(
    (t for t in find_all(chooser, "text") if showing(t) and pyatspi.STATE_EDITABLE in states(t)
     and (t.name or "").lower().startswith(("directory", "file name", "каталог", "имя"))), None))
set_text(folder_field, other)
do(wait_for("choose button", lambda: next(
    (b for b in find_all(chooser, "push button") if b.name in (CHOOSE, OPEN)
     and enabled(b)), None)))
main = top_level(app, "frame", CONNECTED + 'Плоды"')
wait_for("the table shows the other base", lambda: table_window.name.startswith('Таблица базы знаний - "Плоды"'))
check("working folder of the other base", os.path.realpath(os.readlink("/proc/%d/cwd" % app.get_process_id()))
      == os.path.realpath(other))
menu_command(table_window, "Файл", "Закрыть")
wait_for("table closed", lambda: not showing(table_window), 5)
main = back_to_main(editor, CONNECTED + 'Плоды"')
press(main, "запуск")
group = find(main, "panel", OTHER_QUESTIONS[0])
do(find(group, "radio button", "жёлтый"))
pane = find(main, "text", "результат")
wait_for("listing of the other base", lambda: text_of(pane).split("\n")[0] == "Лимон")
check("the other base consulted", True)
press(main, "стоп")
answer_box(app, NO, "Тест завершен. Сохранить результат?")

finish("e2e")
