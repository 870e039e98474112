"""The objects' pictures in what the command line writes: the printed key
and worksheet (their PDF's images, as `pdfimages -list` lists them) and the
web page (its data images), with --pictures yes, no, or not given (yes when
the base has pictures). A picture file that is no picture is named on
standard error and its object goes without, and the check names it;
--pictures with another mode
or another value is refused.

    printed_pictures_test.py KVIRLON
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from kvtest import check, finish, record, records  # noqa: E402

kvirlon = sys.argv[1]


def png(width, height, rgb):
    """A PNG of one colour, with a darker square in its top left quarter."""
    rows = b""
    for y in range(height):
        row = b"\0"
        for x in range(width):
            dark = x < width // 4 and y < height // 4
            row += bytes(c // 3 if dark else c for c in rgb)
        rows += row

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


OBJECTS = [["Скворец", "чёрный", "мал", "да", "нет", "лес"],
           ["Дрозд", "чёрный", "средний", "да", "да", "сад"],
           ["Сорока", "пёстрый", "велик", "нет", "да", "поле"]]


def make_base(folder, pictures):
    os.makedirs(folder)
    with open(os.path.join(folder, "база обьектов.db"), "wb") as f:
        f.write(records(OBJECTS))
    with open(os.path.join(folder, "база вопросов.db"), "wb") as f:
        f.write(record(["Птицы", "Цвет?", "Размер?", "Поёт?", "Летает стаей?", "Где живёт?"]))
    if pictures:
        os.makedirs(os.path.join(folder, "изображения"))
        for name, data in pictures.items():
            with open(os.path.join(folder, "изображения", name), "wb") as f:
                f.write(data)


def run(folder, *args):
    # No display, and the user's folders in the test's own.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    home = os.path.join(os.path.dirname(folder), "home")
    os.makedirs(home, mode=0o700, exist_ok=True)
    env.update(HOME=home, XDG_RUNTIME_DIR=home, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home, XDG_CACHE_HOME=home)
    return subprocess.run([kvirlon, folder] + list(args), capture_output=True, env=env, timeout=120)


def images(pdf):
    """(width, height) of each image `pdfimages -list` lists in `pdf`."""
    listed = subprocess.run(["pdfimages", "-list", pdf], capture_output=True, text=True, check=True).stdout
    out = []
    for line in listed.splitlines()[2:]:
        cells = line.split()
        if len(cells) > 4 and cells[2] == "image":
            out.append((int(cells[3]), int(cells[4])))
    return out


def main():
    if shutil.which("pdfimages") is None:
        print("pdfimages (poppler-utils) is not installed")
        return 77
    work = tempfile.mkdtemp(prefix="kvirlon-pictures-")
    try:
        two = {"Скворец.png": png(600, 400, (40, 160, 40)), "дрозд.PNG": png(300, 500, (40, 40, 200))}
        damaged = dict(two)
        damaged["Сорока.jpg"] = "это не картинка\n".encode()
        bases = {"two": two, "none": {}, "damaged": damaged}
        for name, pictures in bases.items():
            make_base(os.path.join(work, name), pictures)

        # base, mode, --pictures (None: not given), images expected.
        cases = [
            ("two", "--export-key", None, 2),
            ("two", "--export-key", "no", 0),
            ("two", "--export-key", "yes", 2),
            ("two", "--export-pdf", None, 2),
            ("two", "--export-pdf", "no", 0),
            ("none", "--export-key", None, 0),
            ("none", "--export-pdf", "yes", 0),
            ("damaged", "--export-key", None, 2),
        ]
        for base, mode, flag, expected in cases:
            what = "%s %s --pictures %s" % (base, mode, flag)
            pdf = os.path.join(work, "out.pdf")
            args = [mode, pdf] + (["--pictures", flag] if flag else [])
            done = run(os.path.join(work, base), *args)
            check(what + ": exit 0", done.returncode == 0, done.stderr.decode())
            found = images(pdf)
            check(what + ": images", len(found) == expected, found)
            check(what + ": thumbnails, not the files' pixels",
                  all(max(w, h) <= 240 for w, h in found), found)
            err = done.stderr.decode()
            if base == "damaged":
                check(what + ": the damaged picture named", "изображения/Сорока.jpg" in err, err)
            else:
                check(what + ": no picture named", "изображения" not in err, err)
            os.remove(pdf)

        for flag, expected in ((None, 2), ("no", 0)):
            page = os.path.join(work, "out.html")
            done = run(os.path.join(work, "two"), "--export-html", page, *(["--pictures", flag] if flag else []))
            check("page --pictures %s: exit 0" % flag, done.returncode == 0, done.stderr.decode())
            with open(page, encoding="utf-8") as f:
                text = f.read()
            check("page --pictures %s: data images" % flag, text.count("data:image/jpeg;base64,") == expected,
                  text.count("data:image/jpeg;base64,"))

        # The check names the picture that cannot be read, and the object
        # without one.
        done = run(os.path.join(work, "damaged"), "--check")
        out = done.stdout.decode()
        check("check: a picture that cannot be read", done.returncode == 1 and "картинка не читается" in out
              and "изображения/Сорока.jpg" in out, out)
        done = run(os.path.join(work, "two"), "--check")
        out = done.stdout.decode()
        check("check: an object without a picture", done.returncode == 1 and "Сорока" in out
              and "нет картинки" in out and "не читается" not in out, out)

        for args, says in ((["--check", "--pictures", "no"], "--pictures бывает только"),
                           (["--export-pdf", os.path.join(work, "x.pdf"), "--pictures", "maybe"], "maybe")):
            done = run(os.path.join(work, "two"), *args)
            check("%s: refused" % args, done.returncode == 2 and says in done.stderr.decode(), done.stderr.decode())
    finally:
        shutil.rmtree(work)
    finish("printed_pictures")


sys.exit(main())
