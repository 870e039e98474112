"""The installed program started as the desktop entry starts it, in a fresh
home folder, driven through its accessibility interface.

    desktop_start.py HOME first SHOTS TABLE -- PROGRAM ARGS...
        the start window; a new base by a typed name, in the base window;
        rows imported from TABLE and saved; the guide; F5 and a
        consultation; the guide; the base window closed, which ends the
        program
    desktop_start.py HOME again SHOTS TABLE -- PROGRAM ARGS...
        the same base straight in the base window; a second start from the
        desktop entry ends at once and brings the first one's base window
        to the front
"""

import os
import shutil
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from kvtest import check, failures  # noqa: E402
from atspi_driver import (answer_box, application, do, enabled, find, find_all, press, set_text,
                          showing, states, text_of, top_level, wait_for)

home, phase, shots, table = sys.argv[1:5]
program = sys.argv[sys.argv.index("--") + 1:]
RUSSIAN = next((os.environ[v] for v in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")
                if os.environ.get(v)), "").startswith("ru")
NO, SAVE, OPEN = ("Нет", "Сохранить", "Открыть") if RUSSIAN else ("No", "Save", "Open")
NAME = "Птицы"
FOLDER = os.path.join(home, "Documents", NAME)
TABLE_WINDOW = 'Таблица базы знаний - "%s"' % NAME
START = "Квирлон — выбор базы знаний"


def screenshot(window_name, file_name):
    """Taken with the X tools; driving stays with AT-SPI."""
    time.sleep(0.4)
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", window_name],
                         capture_output=True, text=True).stdout.split()
    if ids:
        xwd = subprocess.run(["xwd", "-silent", "-id", ids[0]], capture_output=True).stdout
        pnm = subprocess.run(["xwdtopnm"], input=xwd, capture_output=True).stdout
        with open(os.path.join(shots, file_name), "wb") as out:
            out.write(subprocess.run(["pnmtopng"], input=pnm, capture_output=True).stdout)


def focus(window_name):
    for found in subprocess.run(["xdotool", "search", "--onlyvisible", "--name", window_name],
                                capture_output=True, text=True).stdout.split():
        subprocess.run(["xdotool", "windowfocus", found])


def key(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def menu_command(window, menu, item):
    top = find(window, "menu item", menu)
    do(top, ("ShowMenu",))
    entry = find(top, "menu item", item, visible=False)
    wait_for("%r enabled" % item, lambda: enabled(entry))
    do(entry)


def file_name_field(dialog):
    return wait_for("file name field", lambda: next(
        (t for t in find_all(dialog, "text") if showing(t) and pyatspi.STATE_EDITABLE in states(t)
         and (t.name or "").lower().startswith(("file name", "имя"))), None))


def active(window):
    return pyatspi.STATE_ACTIVE in states(window)


def base_files(root):
    found = []
    for top, dirs, files in os.walk(root):
        found += [os.path.relpath(os.path.join(top, f), root) for f in files if f.endswith(".db")]
    return sorted(found)


app = application("kvirlon")
if phase == "first":
    start = top_level(app, "dialog", START)
    screenshot(START, "start-window.png")
    do(find(start, "push button", "Новая база…"))
    # Saved as a document is: the name typed where the base is to be.
    dialog = top_level(app, "dialog", "Новая база знаний: её имя и место")
    set_text(file_name_field(dialog), NAME)
    do(find(dialog, "push button", SAVE))
    window = top_level(app, "frame", TABLE_WINDOW, prefix=True)
    check("the base made in a folder of its name, nothing else",
          base_files(home) == ["Documents/Птицы/база вопросов.db", "Documents/Птицы/база обьектов.db"],
          base_files(home))
    with open(os.path.join(FOLDER, "база вопросов.db"), "rb") as f:
        check("the base named as typed", f.read(1 + len(NAME))[1:] == NAME.encode("cp1251"))
    name_field = find(window, "text", "имя базы")
    check("the name in the base window", text_of(name_field) == NAME, text_of(name_field))

    # Rows from a spreadsheet, with the questions of its header, saved.
    with open(table, encoding="utf-8") as f:
        lines = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    questions, rows = lines[0][1:], lines[1:]
    spreadsheet = os.path.join(home, "животные.csv")
    with open(spreadsheet, "w", encoding="utf-8") as f:
        f.write("\t".join(["имя"] + questions) + "\n")
        f.writelines("\t".join(row) + "\n" for row in rows)
    cells = find(window, "table", "объекты базы").queryTable()
    press(window, "Импорт таблицы…")
    dialog = top_level(app, "dialog", "Импорт объектов из таблицы")
    set_text(file_name_field(dialog), spreadsheet)
    do(find(dialog, "push button", OPEN))
    preview = top_level(app, "dialog", "Импорт из таблицы «животные.csv»")
    press(preview, "Импортировать")
    wait_for("rows imported", lambda: cells.nRows == len(rows), 10)
    press(window, "Сохранить")
    wait_for("saved", lambda: os.path.getsize(os.path.join(FOLDER, "база обьектов.db")) == 606 * len(rows), 10)
    screenshot(TABLE_WINDOW, "home.png")

    # F5 in the base window: the main window, on this base; a consultation.
    # (There is no window manager to give the base window the focus back
    # when the dialogs close: the X tools do, as a click would.)
    focus(TABLE_WINDOW)
    wait_for("the base window active", lambda: active(window), 10)
    key(0xffc2)  # F5
    main = top_level(app, "frame", 'Подключена база знаний: "%s"' % NAME)
    press(main, "запуск")
    group = find(main, "panel", "Где обитает животное?")
    do(find(group, "radio button", "лес"))
    pane = find(main, "text", "результат")
    wait_for("the forest's animals listed", lambda: text_of(pane).split("\n")[0] == "Волк", 10)
    press(main, "далее ")
    find(main, "panel", "Чем оно питается?")

    # The guide, from the base window's "Справка".
    menu_command(window, "Справка", "Руководство")
    top_level(app, "frame", "Руководство пользователя — Квирлон")
    screenshot("Руководство пользователя — Квирлон", "help-window.png")

    # The base window closed: one question about the consultation, and the
    # program ends (run.sh checks that it does, with status 0).
    menu_command(window, "Файл", "Закрыть")
    answer_box(app, NO, "Тест завершен. Сохранить результат?")
    # The sample's pictures, put beside the base as a file manager would,
    # for the next start.
    shutil.copytree(os.path.join(os.path.dirname(table), "изображения"), os.path.join(FOLDER, "изображения"))
else:
    window = top_level(app, "frame", TABLE_WINDOW, prefix=True)
    time.sleep(1)
    shown = [app.getChildAtIndex(i).name for i in range(app.childCount)]
    check("no start window the second time", START not in shown, shown)
    # The pictures found beside the base: a click on the first object shows
    # its picture large beside the table.
    cells = find(window, "table", "объекты базы").queryTable()
    wait_for("rows shown", lambda: cells.nRows > 0, 10)
    first = cells.getAccessibleAt(0, 0)
    x, y, width, height = first.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", "1"], check=True)
    # A label showing a picture is an image to assistive technology.
    wait_for("the first object's picture in the preview", lambda: any(
        p.name == "картинка объекта" and p.description == "картинка объекта «%s»" % first.name
        for p in find_all(window, "image")), 10)
    screenshot(TABLE_WINDOW, "table-pictures.png")
    # Another window in front, then a second start from the desktop entry.
    press(window, "Консультация")
    main = top_level(app, "frame", 'Подключена база знаний: "%s"' % NAME)
    wait_for("the main window active", lambda: active(main), 10)
    again = subprocess.run(program, cwd=home, capture_output=True, timeout=30)
    check("the second start ends at once, with status 0", again.returncode == 0, again.stderr)
    wait_for("the first one's base window in front", lambda: active(window), 10)
    windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
    check("still one base window", sum(1 for w in windows if (w.name or "").startswith(TABLE_WINDOW)) == 1,
          [w.name for w in windows])
print("desktop start (%s): %s" % (phase, "failed" if failures else "passed"), flush=True)
sys.exit(1 if failures else 0)
