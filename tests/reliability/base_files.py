"""What the fault and concurrency tests share: bases written as the program
writes them, the states of a base's files, and the programs run in a clean
environment."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from kvtest import field, record, records  # noqa: E402,F401

OBJECTS, QUESTIONS, BACKUP = "база обьектов.db", "база вопросов.db", "база обьектов.db.bak"
JOURNAL = ".kvirlon-journal"
BASE_FILES = (OBJECTS, QUESTIONS, BACKUP)


def animal(name, n):
    return [name, "лес %d" % (n % 3), "мелкий" if n % 2 else "крупный", "серый %d" % (n % 4), "мех", "нет"]


OLD_QUESTIONS = ["Звери", "Где живёт?", "Какой величины?", "Какого цвета?", "Покров?", "Спит зимой?"]
OLD_ROWS = [animal("Волк", 1), animal("Лиса", 2), animal("Заяц", 3)]
OLDER_ROWS = [animal("Волк", 1)]


def write_base(folder, rows=OLD_ROWS, questions=OLD_QUESTIONS, backup_rows=OLDER_ROWS):
    """The old base: its objects, its questions and the backup of the
    version before (so that a change of the backup shows)."""
    for name, data in ((OBJECTS, records(rows)), (QUESTIONS, record(questions)),
                       (BACKUP, records(backup_rows) if backup_rows is not None else None)):
        if data is not None:
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


def csv_text(questions, rows):
    """A table to import: the header's questions, then the rows (UTF-8)."""
    lines = [";".join(["имя", *questions])] + [";".join(r) for r in rows]
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")


def state(folder):
    """The bytes of the base's files (None: missing), and every other name in
    the folder: what an interrupted write left."""
    files = {}
    for name in BASE_FILES:
        path = os.path.join(folder, name)
        try:
            with open(path, "rb") as f:
                files[name] = f.read()
        except FileNotFoundError:
            files[name] = None
    others = sorted(n for n in os.listdir(folder) if n not in BASE_FILES)
    return files, others


def environment(traced=False):
    """No display, no locale surprises: the program as a script runs it."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SOURCE_DATE_EPOCH")}
    env["LC_ALL"] = "C.UTF-8"
    if traced:
        # The sanitizer build's leak check cannot work under ptrace; the
        # same program's runs without strace keep it.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    return env


def run(argv, cwd=None, stdin=b"", timeout=120):
    traced = os.path.basename(argv[0]) == "strace"
    done = subprocess.run(argv, input=stdin, capture_output=True, cwd=cwd, env=environment(traced),
                          timeout=timeout)
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")


def remove_tree(path):
    """Removes a test's folder without following a link out of it; a folder
    left read-only by a test is made writable first."""
    if os.path.islink(path) or not os.path.isdir(path):
        if os.path.lexists(path):
            os.unlink(path)
        return
    os.chmod(path, 0o700)
    for entry in os.scandir(path):
        if entry.is_dir(follow_symlinks=False):
            remove_tree(entry.path)
        else:
            os.unlink(entry.path)
    os.rmdir(path)
