"""The installed program started as the desktop entry starts it, in a fresh
home folder, driven through its accessibility interface.

    desktop_start.py HOME first SHOTS  # the start window: "Пример"
    desktop_start.py HOME again SHOTS  # the same base again, without the start window
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import application, do, find, top_level

home, phase, shots = sys.argv[1], sys.argv[2], sys.argv[3]
SAMPLE_NAME = 'Подключена база знаний: "Животные средней полосы и не только"'
SAMPLE_FOLDER = os.path.join(home, "Documents", "Квирлон — пример")
failures = []


def check(what, condition, detail=""):
    if not condition:
        failures.append(what)
        print("FAILED: %s %r" % (what, detail), flush=True)


def screenshot(window_name, path):
    """Taken with the X tools; driving stays with AT-SPI."""
    time.sleep(0.4)
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", window_name],
                         capture_output=True, text=True).stdout.split()
    if ids:
        xwd = subprocess.run(["xwd", "-silent", "-id", ids[0]], capture_output=True).stdout
        pnm = subprocess.run(["xwdtopnm"], input=xwd, capture_output=True).stdout
        with open(path, "wb") as out:
            out.write(subprocess.run(["pnmtopng"], input=pnm, capture_output=True).stdout)


def base_files(root):
    found = []
    for top, dirs, files in os.walk(root):
        found += [os.path.relpath(os.path.join(top, f), root) for f in files if f.endswith(".db")]
    return sorted(found)


app = application("kvirlon")
if phase == "first":
    start = top_level(app, "dialog", "Квирлон — выбор базы знаний")
    screenshot("Квирлон — выбор базы знаний", os.path.join(shots, "start-window.png"))
    do(find(start, "push button", "Пример"))
    top_level(app, "frame", SAMPLE_NAME)
    check("the sample copied into the documents folder, nothing else in the home folder",
          base_files(home) == ["Documents/Квирлон — пример/база вопросов.db",
                               "Documents/Квирлон — пример/база обьектов.db"], base_files(home))
else:
    top_level(app, "frame", SAMPLE_NAME)
    time.sleep(1)
    shown = [app.getChildAtIndex(i).name for i in range(app.childCount)]
    check("no start window the second time", "Квирлон — выбор базы знаний" not in shown, shown)
    check("no second copy of the sample", not os.path.exists(SAMPLE_FOLDER + " 2"))
print("desktop start (%s): %s" % (phase, "failed" if failures else "passed"), flush=True)
sys.exit(1 if failures else 0)
