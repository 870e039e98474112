"""The command-line modes as a user runs them: the built program, no display,
a base in a temporary folder; exit statuses, standard output and error, and
the base files' bytes after each command (unchanged after every refusal and
every error).

    cli_test.py KVIRLON SAMPLE.tsv GUIDE.md [SAMPLE_PAGE.html]

GUIDE is the Russian guide: it must show the sample's key as the program
writes it. SAMPLE_PAGE is the sample's web page kept in docs/: it must be
what the program now writes for the sample on the date the page carries.
"""

import calendar
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from kvtest import check, finish, field, record, texts  # noqa: E402

kvirlon, sample, guide = sys.argv[1], sys.argv[2], sys.argv[3]
sample_page = sys.argv[4] if len(sys.argv) > 4 else None
OBJECTS, QUESTIONS, BACKUP = "база обьектов.db", "база вопросов.db", "база обьектов.db.bak"


def make_base(folder, rows, questions):
    with open(os.path.join(folder, QUESTIONS), "wb") as f:
        f.write(record(questions))
    with open(os.path.join(folder, OBJECTS), "wb") as f:
        f.write(b"".join(record(r) for r in rows))


def files(folder):
    out = {}
    for name in sorted(os.listdir(folder)):
        if os.path.isdir(os.path.join(folder, name)):
            out[name] = "folder"
            continue
        with open(os.path.join(folder, name), "rb") as f:
            out[name] = f.read()
    return out


def run(*args, stdin=b"", cwd=None, prefix=(), extra_env=None, timeout=60, stdin_path=None):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SOURCE_DATE_EPOCH")}
    env.update(extra_env or {})
    if stdin_path:
        with open(stdin_path, "rb") as source:
            done = subprocess.run([*prefix, kvirlon, *args], stdin=source, capture_output=True, cwd=cwd,
                                  env=env, timeout=timeout)
    else:
        done = subprocess.run([*prefix, kvirlon, *args], input=stdin, capture_output=True, cwd=cwd, env=env,
                              timeout=timeout)
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")


run.kvirlon = kvirlon


with open(sample, encoding="utf-8") as f:
    lines = [line.rstrip("\n").split("\t") for line in f if line.strip()]
SAMPLE_QUESTIONS, SAMPLE_ROWS = lines[0], lines[1:]

root = tempfile.mkdtemp()
try:
    base = os.path.join(root, "base")
    os.mkdir(base)
    make_base(base, SAMPLE_ROWS, SAMPLE_QUESTIONS)
    # The sample's pictures, as the program's sample has them.
    shutil.copytree(os.path.join(os.path.dirname(os.path.abspath(sample)), "изображения"),
                    os.path.join(base, "изображения"))
    original = files(base)

    # --version, --help, an unknown option.
    status, out, err = run("--version")
    check("version", (status, out) == (0, "kvirlon 1.0.0.1\n"), (status, out))
    status, out, err = run("--help")
    check("help", status == 0 and all(o in out for o in ("--import-csv", "--allow-empty", "--name",
                                                         "--export-html", "--export-key", "FOLDER"))
          and "2 a folder or file that cannot be read" in out, status)
    for args in (["--name", "x", "--check"], ["--allow-empty", "--check"],
                 ["--import-csv", "-", "--name", "Кот☃"], ["--import-csv", "-", "--name", ""],
                 ["--import-csv", "-", "--name", "я" * 101]):
        status, out, err = run(*args, base)
        check("usage error %r" % args[:3], status == 2 and "Usage: kvirlon" in err, (status, err))
    # The help in the user's language: Qt's headings and every description.
    status, out, err = run("--help", extra_env={"LC_ALL": "ru_RU.UTF-8"})
    english = sorted({w for line in out.splitlines() for w in re.findall(r"(?<![-\w])[A-Za-z]{4,}\b", line)}
                     - {"kvirlon", "FILE", "FOLDER", "ENCODING", "FORMAT", "TEXT", "help", "version", "check",
                        "encoding", "replace", "questions", "format", "name", "html", "auto", "xlsx"})
    check("help in Russian", status == 0 and out.startswith("Использование: kvirlon")
          and "Показать эту справку." in out and not english, (english, out))
    status, out, err = run("--help", extra_env={"LC_ALL": "C"})
    check("help in English", out.startswith("Usage: kvirlon") and "Show this help." in out, out)
    status, out, err = run("--bogus", base)
    check("unknown option", status == 2 and out == "" and "Usage: kvirlon" in err and "bogus" in err,
          (status, err))
    status, out, err = run("--check", base, "extra")
    check("two folders", status == 2, (status, err))

    # A folder that cannot be entered.
    status, out, err = run("--check", os.path.join(root, "missing"))
    check("missing folder", status == 2 and "missing" in err and "No such file" in err, err)

    # --check: the sample base is clean; a spoiled one has findings.
    status, out, err = run("--check", base)
    check("check of the sample", (status, out) == (0, ""), (status, out, err))
    spoiled = os.path.join(root, "spoiled")
    os.mkdir(spoiled)
    make_base(spoiled, [SAMPLE_ROWS[0], SAMPLE_ROWS[0]], ["", *SAMPLE_QUESTIONS[1:]])
    status, out, err = run("--check", spoiled)
    check("check finds", status == 1 and "Имя базы знаний пусто" in out
          and "Объекты №1 и №2: одно и то же имя «Волк»" in out, (status, out))
    # A word of Latin and Cyrillic letters, in each language: the letter is named.
    mixed = os.path.join(root, "mixed")
    os.mkdir(mixed)
    make_base(mixed, [SAMPLE_ROWS[0], [*SAMPLE_ROWS[1][:3], "Mаленький", *SAMPLE_ROWS[1][4:]]],
              SAMPLE_QUESTIONS)
    for locale, want in (("C.UTF-8", "Объект №2, атрибут №3: в слове «Mаленький» смешаны латинские и "
                                     "русские буквы (латинские здесь: «M»)"),
                         ("ru_RU.UTF-8", "Объект №2, атрибут №3: в слове «Mаленький» смешаны латинские и "
                                         "русские буквы (латинские здесь: «M»)"),
                         ("en_US.UTF-8", "Object No. 2, attribute 3: the word “Mаленький” mixes Latin and "
                                         "Cyrillic letters (the Latin ones: “M”)")):
        status, out, err = run("--check", mixed, extra_env={"LC_ALL": locale, "LANGUAGE": ""})
        check("a look-alike letter under " + locale, status == 1 and want in out, (status, out))
    status, out, err = run("--check", spoiled, extra_env={"LC_ALL": "en_US.UTF-8", "LANGUAGE": ""})
    check("check in English", status == 1 and "The knowledge base has no name" in out
          and "Objects No. 1 and No. 2: the same name “Волк”" in out, (status, out))
    empty = os.path.join(root, "empty")
    os.mkdir(empty)
    status, out, err = run("--check", empty)
    check("check without a base", status == 2 and "нет базы знаний" in err and os.listdir(empty) == [],
          (status, err))

    # --export-csv to standard output and to a file, in both encodings.
    status, out_bytes, err = run("--export-csv", "-", base)
    done = subprocess.run([kvirlon, "--export-csv", "-", base], capture_output=True,
                          env={k: v for k, v in os.environ.items() if k != "DISPLAY"})
    csv_utf8 = done.stdout
    check("export to stdout", done.returncode == 0 and csv_utf8.startswith(b"\xef\xbb\xbf\xd0\xb8\xd0\xbc\xd1\x8f;"),
          csv_utf8[:20])
    check("export rows", csv_utf8.count(b"\r\n") == 1 + len(SAMPLE_ROWS))
    status, out, err = run("--export-csv", "animals.csv", "--encoding", "cp1251", base, cwd=root)
    with open(os.path.join(root, "animals.csv"), "rb") as f:
        csv_cp1251 = f.read()
    check("export to a file beside the user", status == 0 and csv_cp1251 == csv_utf8[3:].decode().encode("cp1251"),
          (status, err))
    status, out, err = run("--export-csv", "x.csv", "--encoding", "koi8", base, cwd=root)
    check("unknown encoding", status == 2, status)
    check("exports wrote nothing into the base", files(base) == original)

    # --import-csv --replace of the export: the same texts in the same order.
    copy = os.path.join(root, "copy")
    os.mkdir(copy)
    make_base(copy, [["x", "1", "2", "3", "4", "5"]], SAMPLE_QUESTIONS)
    before = files(copy)
    status, out, err = run("--import-csv", "-", "--replace", copy, stdin=csv_utf8)
    check("import replacing", status == 0 and err == "kvirlon: импортировано объектов: %d в папку %s; "
          "прежний файл объектов сохранён как \"%s\"; первая строка — заголовок; вопросы базы прежние\n"
          % (len(SAMPLE_ROWS), copy, BACKUP), (status, err))
    after = files(copy)
    check("imported objects", after[OBJECTS] == original[OBJECTS])
    check("previous objects kept as backup", after[BACKUP] == before[OBJECTS])
    check("questions untouched without --questions", after[QUESTIONS] == before[QUESTIONS])

    # Appending past 30: refused, nothing written, each row named.
    before = files(copy)
    status, out, err = run("--import-csv", os.path.join(root, "animals.csv"), copy)
    check("import past 30 refused", status == 1 and "строка 16" in err and "ничего не записано" in err,
          (status, err))
    check("refused import wrote nothing", files(copy) == before)

    # Refused rows: an empty cell and a character outside Windows-1251.
    bad = "имя;1;2;3;4;5\r\nЁж;лес;;мал;иглы;нет\r\nКот;дом;☃;мал;шерсть;да\r\n".encode()
    status, out, err = run("--import-csv", "-", copy, stdin=bad)
    check("refused rows", status == 1 and "строка 2 файла, атрибут №2: пустая ячейка" in err
          and "строка 3 файла, атрибут №2: знак, которого нет в кодировке Windows-1251" in err, err)
    check("refused rows wrote nothing", files(copy) == before)

    # --questions: the header replaces the questions; without a header, refused.
    new = "имя;Где?;Что ест?;Какой?;Покров?;Зимой?\r\nЁж;лес;всё;мал;иглы;нет\r\n".encode()
    status, out, err = run("--import-csv", "-", "--replace", "--questions", copy, stdin=new)
    check("import with questions", status == 0, err)
    after = files(copy)
    check("questions from the header, the base name kept",
          texts(after[QUESTIONS]) == [SAMPLE_QUESTIONS[0], "Где?", "Что ест?", "Какой?", "Покров?", "Зимой?"]
          and len(after[QUESTIONS]) == 606, texts(after[QUESTIONS]))
    check("one object", after[OBJECTS] == record(["Ёж", "лес", "всё", "мал", "иглы", "нет"]))
    before = files(copy)
    status, out, err = run("--import-csv", "-", "--questions", copy, stdin="Ёж;лес;всё;мал;иглы;нет\r\n".encode())
    check("questions without a header refused", status == 1 and files(copy) == before, (status, err))

    # Blanks at either end, blank-only cells, quotes and separators survive the
    # program's own export and import, in both encodings.
    blanks = os.path.join(root, "blanks")
    os.mkdir(blanks)
    BLANK_ROWS = [["Серая цапля", " водоёмы", "очень крупная", "серая", "рыба", "перелётная "],
                  ["x4", "1", "2", "3", "x", " "],
                  [" ", "\t", '"', ";", ",", '  "а; б", в  ']]
    make_base(blanks, BLANK_ROWS, SAMPLE_QUESTIONS)
    for encoding in ("utf-8", "cp1251"):
        exported = subprocess.run([kvirlon, "--export-csv", "-", "--encoding", encoding, blanks],
                                  capture_output=True).stdout
        again = os.path.join(root, "blanks-" + encoding)
        os.mkdir(again)
        make_base(again, [["x", "1", "2", "3", "4", "5"]], SAMPLE_QUESTIONS)
        status, out, err = run("--import-csv", "-", "--replace", again, stdin=exported)
        check("blanks through export and import in " + encoding,
              status == 0 and files(again)[OBJECTS] == files(blanks)[OBJECTS], (status, err, exported))
        status, out, err = run("--check", again)
        check("no blanks the user did not type", "пробелами" not in out, out)

    # A table with a header only, or no table at all, never empties a base by itself.
    before = files(copy)
    for stdin, args in ((b"\xef\xbb\xbf\xd0\xb8\xd0\xbc\xd1\x8f;1;2;3;4;5\r\n", ["--replace"]),
                        (b"", ["--replace"]), (b"", [])):
        status, out, err = run("--import-csv", "-", *args, copy, stdin=stdin)
        check("refused import of nothing %r %r" % (stdin[:5], args), status == 1
              and ("не останется ни одного объекта" in err and "--allow-empty" in err if args
                   else "импортировать нечего" in err)
              and err.endswith("kvirlon: ничего не записано\n") and files(copy) == before, (status, err))
    status, out, err = run("--import-csv", "-", "--replace", "--allow-empty", copy,
                           stdin="имя;1;2;3;4;5\n".encode())
    after = files(copy)
    check("emptied when asked", status == 0 and after[OBJECTS] == b"" and after[BACKUP] == before[OBJECTS]
          and "импортировано объектов: 0" in err and BACKUP in err and "в базе не осталось объектов" in err,
          (status, err))
    make_base(copy, SAMPLE_ROWS[:2], SAMPLE_QUESTIONS)

    # Lines are the file's physical lines, whatever ends them.
    before = files(copy)
    status, out, err = run("--import-csv", "-", copy,
                           stdin="имя;1;2;3;4;5\rЁж;лес;всё;мал;иглы;нет\rУж;;всё;мал;;нет\rКот;1;2;3;4\r".encode())
    check("lines ended by CR", status == 1 and "строка 3 файла, атрибут №1: пустая ячейка" in err
          and "строка 3 файла, атрибут №4: пустая ячейка" in err
          and "строка 4 файла: в строке 5 ячеек вместо 6" in err and files(copy) == before, err)

    # Many rows refused for one reason: one line.
    status, out, err = run("--import-csv", "-", copy,
                           stdin=("имя;1;2;3;4;5\n" + "".join("n%d;1;2;3;4;5\n" % i for i in range(40))).encode())
    check("grouped refusals", status == 1 and err.count("\n") == 2
          and "строки файла 30, 31, 32 и ещё 9: в базе не может быть больше 30 объектов" in err, err)

    # Files that are not text: exit 2, in Russian, nothing written.
    for name, data in (("picture.png", b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10"),
                       ("program", b"\x7fELF\x02\x01\x01\0" + bytes(8)),
                       ("utf16.csv", "имя;1;2;3;4;5\r\n".encode("utf-16"))):
        path = os.path.join(root, name)
        with open(path, "wb") as f:
            f.write(data)
        status, out, err = run("--import-csv", path, copy)
        check("not text: " + name, status == 2 and path in err
              and ("Сохраните таблицу в LibreOffice или Excel как .ods, .xlsx или «Текст CSV»" in err
                   or "UTF-16" in err)
              and "байт" not in err and "error" not in err and files(copy) == before, (status, err))
    status, out, err = run("--import-csv", "-", copy, stdin="A;b\"c;1;2;3;4\n".encode())
    check("a stray quote is refused", status == 1 and "строка 1 файла: кавычка посреди ячейки" in err, err)

    # Spreadsheets as LibreOffice saves them, into a folder that does not
    # exist yet: made, and the base named after the file.
    data = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(sample))), "tests", "exchange", "data")
    birds_csv = os.path.join(root, "птицы.csv")
    shutil.copy(os.path.join(data, "birds_b.csv"), birds_csv)
    new_folder = os.path.join(root, "базы", "новая")
    status, out, err = run("--import-csv", "птицы.csv", "--questions", new_folder, cwd=root)
    check("import into a new folder", status == 0 and err == "kvirlon: импортировано объектов: 19 в новую "
          "папку %s; первая строка — заголовок; вопросы взяты из заголовка; имя базы «птицы» — по имени файла\n"
          % new_folder, (status, err))
    made = files(new_folder)
    check("new base", sorted(made) == sorted([OBJECTS, QUESTIONS]) and len(made[OBJECTS]) == 19 * 606
          and texts(made[QUESTIONS])[:2] == ["птицы", "Где чаще всего встречается?"]
          and texts(made[OBJECTS][14 * 606:15 * 606])[1] == " водоёмы", texts(made[QUESTIONS]))
    status, out, err = run("--check", new_folder)
    check("named base", "Имя базы знаний пусто" not in out and status != 2, (status, out))
    for name in ("birds_a.csv", "birds_c_allquoted.csv", "birds.ods", "birds.xlsx"):
        status, out, err = run("--import", os.path.join(data, name), "--replace", "--questions",
                               "--name", "птицы", new_folder)
        check("LibreOffice's " + name + " gives the same base",
              status == 0 and files(new_folder)[OBJECTS] == made[OBJECTS]
              and files(new_folder)[QUESTIONS] == made[QUESTIONS],
              (status, err))
    # The first row as the user says: no header, so no questions from it.
    before = files(new_folder)
    status, out, err = run("--import", os.path.join(data, "birds.ods"), "--header", "no", "--questions",
                           new_folder)
    check("--header no: no questions", status == 1 and "в файле нет заголовка" in err
          and files(new_folder) == before, (status, err))
    status, out, err = run("--import", "-", "--header", "no", "--replace", new_folder,
                           stdin="имя;1;2;3;4;5\nКот;a;b;c;d;e\n".encode())
    check("--header no: the first row is an object", status == 0 and len(files(new_folder)[OBJECTS]) == 2 * 606
          and "заголовка нет, первая строка — объект\n" in err, (status, err))
    status, out, err = run("--import", "-", "--header", "maybe", new_folder, stdin=b"")
    check("--header takes yes, no or auto", status == 2 and "--header бывает yes, no или auto" in err, err)
    # A guessed header says why, and how to say otherwise.
    status, out, err = run("--import", "-", "--replace", new_folder,
                           stdin="Птица;Размер;Окраска;Клюв;Где живёт;Зимует ли\n"
                                 "Воробей;мелкая;серая;короткий;город;да\nГрач;крупная;чёрная;длинный;поле;да\n".encode())
    check("a guessed header", status == 0 and len(files(new_folder)[OBJECTS]) == 2 * 606
          and "первая строка — заголовок (так решено: ни одна её ячейка не повторяется ни в ней самой, ни ниже "
          "в своём столбце; если это не так, добавьте --header no); вопросы базы прежние" in err, (status, err))
    # An Excel 97-2003 workbook: what to do instead, exit 2.
    xls = os.path.join(root, "старая.xls")
    with open(xls, "wb") as f:
        f.write(b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + bytes(504))
    before = files(new_folder)
    status, out, err = run("--import", xls, new_folder)
    check(".xls refused with what to do", status == 2 and "старом формате Excel (.xls)" in err
          and "Сохраните таблицу в LibreOffice или Excel как .ods, .xlsx или «Текст CSV»" in err
          and files(new_folder) == before, (status, err))
    status, out, err = run("--import-csv", "-", "--name", "Другая", new_folder, stdin="A;1;2;3;4;5\n".encode())
    check("--name replaces the name", status == 0 and texts(files(new_folder)[QUESTIONS])[0] == "Другая"
          and "по имени файла" not in err, err)
    nowhere = os.path.join(root, "нигде", "ещё")
    status, out, err = run("--import-csv", "-", nowhere, stdin=b"A;1;2\n")
    check("a refused import makes no folder", status == 1 and not os.path.exists(os.path.join(root, "нигде")),
          (status, err))
    status, out, err = run("--export-csv", "-", nowhere)
    check("other modes need the folder", status == 2 and not os.path.exists(os.path.join(root, "нигде")),
          (status, err))

    # A file error (tests may run as root, so a folder in the backup's place
    # stands for a file that cannot be written): nothing changes.
    os.remove(os.path.join(copy, BACKUP))
    os.mkdir(os.path.join(copy, BACKUP))
    before = files(copy)
    status, out, err = run("--import-csv", "-", "--replace", "--questions", copy, stdin=new)
    check("file error", status == 2 and "Is a directory" in err, (status, err))
    check("file error left the files", files(copy) == before)
    status, out, err = run("--import-csv", os.path.join(root, "nothing.csv"), copy)
    check("missing input file", status == 2 and "nothing.csv" in err, (status, err))

    # --export-pdf: an A4 document; with many long rows, the header on every page.
    pdf = os.path.join(root, "base.pdf")
    status, out, err = run("--export-pdf", pdf, base)
    check("pdf", status == 0 and open(pdf, "rb").read(5) == b"%PDF-", (status, err))
    long_rows = [["Объект %d %s" % (i, "д" * 80)] + ["значение %d %s" % (i, "ы" * 60)] * 5 for i in range(30)]
    big = os.path.join(root, "big")
    os.mkdir(big)
    make_base(big, long_rows, SAMPLE_QUESTIONS)
    big_pdf = os.path.join(root, "big.pdf")
    status, out, err = run("--export-pdf", big_pdf, big)
    check("long pdf", status == 0, (status, err))
    if shutil.which("pdftotext") and shutil.which("pdfinfo"):
        info = subprocess.run(["pdfinfo", big_pdf], capture_output=True, text=True).stdout
        pages = int(next(l.split()[1] for l in info.splitlines() if l.startswith("Pages:")))
        check("several pages", pages >= 2, pages)
        size = next(l for l in info.splitlines() if l.startswith("Page size:"))
        check("A4", "595" in size and "842" in size, size)
        for page in range(1, pages + 1):
            text = subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), big_pdf, "-"],
                                  capture_output=True, text=True).stdout
            # The questions in the header once; after that only the columns' numbers.
            check("header on page %d" % page, "имя" in text and ("атрибут №1" in text) == (page == 1), text[:200])
    status, out, err = run("--export-pdf", os.path.join(root, "nowhere", "x.pdf"), base)
    check("pdf into a missing folder", status == 2 and "nowhere" in err, (status, err))

    # --export-html: one page beside the user, the same bytes on standard
    # output, the date from SOURCE_DATE_EPOCH; errors write nothing.
    epoch = {"SOURCE_DATE_EPOCH": "951782400"}
    status, out, err = run("--export-html", "page.html", base, cwd=root, extra_env=epoch)
    page_path = os.path.join(root, "page.html")
    page = open(page_path, "rb").read() if os.path.exists(page_path) else b""
    check("html", status == 0 and page.startswith(b"<!DOCTYPE html>")
          and ("<title>%s</title>" % SAMPLE_QUESTIONS[0]).encode() in page
          and "Страница создана 29.02.2000.".encode() in page, (status, err, page[:100]))
    done = subprocess.run([kvirlon, "--export-html", "-", base], capture_output=True,
                          env={**{k: v for k, v in os.environ.items() if k != "DISPLAY"}, **epoch})
    check("html to stdout is the same page", done.returncode == 0 and done.stdout == page, done.stderr)
    check("html export wrote nothing into the base", files(base) == original)
    status, out, err = run("--export-html", page_path, empty)
    check("html without a base", status == 2 and "нет базы знаний" in err
          and open(page_path, "rb").read() == page, (status, err))
    status, out, err = run("--export-html", os.path.join(root, "nowhere", "x.html"), base)
    check("html into a missing folder", status == 2 and "веб-страница: запись не удалась" in err
          and "nowhere" in err, (status, err))
    status, out, err = run("--export-html", "x.html", "--export-pdf", "x.pdf", base, cwd=root)
    check("html and pdf together", status == 2 and "не сочетаются" in err
          and not os.path.exists(os.path.join(root, "x.html")), (status, err))
    if sample_page:
        with open(sample_page, "rb") as f:
            kept = f.read()
        made = re.search(r"Страница создана (\d\d)\.(\d\d)\.(\d{4})\.".encode(), kept)
        day, month, year = (int(g) for g in made.groups()) if made else (1, 1, 1970)
        fresh = os.path.join(root, "fresh.html")
        status, out, err = run("--export-html", fresh, base,
                               extra_env={"SOURCE_DATE_EPOCH": str(calendar.timegm((year, month, day, 0, 0, 0)))})
        check("%s is the page the program writes now (tools/screenshots.sh writes it anew)" % sample_page,
              status == 0 and made is not None and open(fresh, "rb").read() == kept, err)

    # --export-key: text to standard output or a .txt file, PDF otherwise;
    # the same content either way. The guide shows the sample's key as it is.
    status, key_text, err = run("--export-key", "-", base)
    check("key to stdout", status == 0 and key_text.startswith("Ключ для определения объектов\n"),
          (status, key_text[:100], err))
    with open(guide, encoding="utf-8") as f:
        shown = re.search(r"## Ключ для печати.*?```text\n(.*?)```", f.read(), re.S)
    check("the guide shows the sample's key", shown and shown.group(1) == key_text,
          shown and shown.group(1)[:200])
    status, out, err = run("--export-key", "ключ.TXT", base, cwd=root)
    with open(os.path.join(root, "ключ.TXT"), "rb") as f:
        check("key to a .txt file, UTF-8", status == 0 and f.read() == key_text.encode(), (status, err))
    status, out, err = run("--export-key", "ключ.txt", "--format", "pdf", base, cwd=root)
    with open(os.path.join(root, "ключ.txt"), "rb") as f:
        check("--format pdf wins over the name", status == 0 and f.read(5) == b"%PDF-", (status, err))
    key_pdf = os.path.join(root, "key.pdf")
    status, out, err = run("--export-key", key_pdf, base)
    check("key as PDF", status == 0 and open(key_pdf, "rb").read(5) == b"%PDF-", (status, err))
    if shutil.which("pdftotext"):
        # Paint order; footers and the layout's own breaks and leaders aside,
        # the PDF says what the text says.
        painted = subprocess.run(["pdftotext", "-raw", key_pdf, "-"], capture_output=True, text=True).stdout
        footer = r"%s\s+\d\d\.\d\d\.\d{4}\s+стр\. \d+ из \d+\s" % re.escape(SAMPLE_QUESTIONS[0])
        pages = len(re.findall(footer, painted))
        painted = re.sub(footer, "", painted)
        check("a footer on each page of the key", pages >= 1 and "стр. %d из %d" % (pages, pages) in
              subprocess.run(["pdftotext", key_pdf, "-"], capture_output=True, text=True).stdout, pages)
        bare = lambda text: re.sub(r"[\s—-]", "", text)
        check("key PDF and text agree", bare(painted) == bare(key_text), (bare(painted)[:300], bare(key_text)[:300]))
    for args, what in [(("--export-key", "-", "--format", "pdf"), "PDF to stdout"),
                       (("--format", "txt", "--export-csv", "-"), "--format without --export-key"),
                       (("--export-key", "x.doc", "--format", "doc"), "unknown format"),
                       (("--export-key", "x.pdf", "--export-pdf", "y.pdf"), "two modes")]:
        status, out, err = run(*args, base, cwd=root)
        check("refused: " + what, status == 2 and out == "" and "Usage: kvirlon" in err, (status, err))
    check("refusals wrote nothing", not any(os.path.exists(os.path.join(root, n)) for n in ("x.doc", "x.pdf", "y.pdf")))
    for args in (("--export-key", os.path.join(root, "nowhere", "k.pdf")),
                 ("--export-key", os.path.join(root, "nowhere", "k.txt"))):
        status, out, err = run(*args, base)
        check("key into a missing folder", status == 2 and "nowhere" in err, (status, err))
    status, out, err = run("--export-key", os.path.join(root, "k.txt"), empty)
    check("key without a base", status == 2 and "нет базы знаний" in err
          and not os.path.exists(os.path.join(root, "k.txt")), (status, err))
    check("key exports wrote nothing into the base", files(base) == original)
    # Faults of the system met by each mode (strace makes one system call fail).
    module = next(iter(glob.glob("/usr/lib/*/gconv/CP1251.so")), None)
    if shutil.which("strace") and module:
        def faulty(strace_args, *args, stdin=b"", cwd=None):
            # LeakSanitizer cannot work under ptrace: off for the traced program.
            asan = (os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
            return run(*args, stdin=stdin, cwd=cwd, extra_env={"ASAN_OPTIONS": asan},
                       prefix=["strace", "-f", "-qq", "-o", "/dev/null", *strace_args])

        # The code page's converter cannot be opened: an error, nothing
        # written; never "name" in the header, nor letters as U+FFFD.
        no_converter = ["-P", module, "-e", "trace=openat", "-e", "inject=openat:error=EIO"]
        before = files(base)
        for mode, target in (("--export-csv", "conv.csv"), ("--export-pdf", "conv.pdf")):
            status, out, err = faulty(no_converter, mode, os.path.join(root, target), base)
            check("%s without a converter" % mode, status == 2 and "преобразование" in err
                  and not os.path.exists(os.path.join(root, target)), (status, err))
        status, out, err = faulty(no_converter, "--import-csv", "-", "--replace", copy, stdin=csv_utf8)
        check("import without a converter", status == 2 and "преобразование" in err
              and "знак, которого нет" not in err, (status, err))
        check("no converter wrote nothing", files(base) == before)

        # The folder's sync after the rename fails: the file is in place,
        # and the status says so instead of "nothing written".
        target = os.path.join(root, "synced.csv")
        status, out, err = faulty(["-e", "trace=fsync", "-e", "inject=fsync:error=EIO:when=2"],
                                  "--export-csv", target, base)
        check("folder sync fails after the rename", status == 3 and "записано" in err
              and "Input/output error" in err, (status, err))
        check("the file is in place", open(target, "rb").read() == csv_utf8)

        # The platform plugin a PDF is laid out with cannot be read: status 2
        # and why, not an abort.
        plugin = next(iter(glob.glob("/usr/lib/*/qt6/plugins/platforms/libqoffscreen.so")), None)
        if plugin:
            target = os.path.join(root, "noplugin.pdf")
            status, out, err = faulty(["-P", plugin, "-e", "trace=openat", "-e", "inject=openat:error=EACCES"],
                                      "--export-pdf", target, base)
            check("pdf without its platform plugin", status == 2 and "PDF не записан" in err
                  and not os.path.exists(target), (status, err))
            status, out, err = faulty(["-P", plugin, "-e", "trace=openat", "-e", "inject=openat:error=EACCES"],
                                      "--check", base)
            check("--check needs no platform plugin", status == 0, (status, err))
    else:
        print("strace or the converter module missing: the system-fault checks are skipped")

    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import damaged_bases  # noqa: E402
    damaged = os.path.join(root, "damaged")
    os.mkdir(damaged)
    # Within reach of the unprivileged user the read-only cases run as.
    os.chmod(root, 0o755)
    damaged_bases.check_bases(damaged, run, check, make_base, record, SAMPLE_ROWS, SAMPLE_QUESTIONS)
finally:
    # What a test made read-only is made writable again, never following a link.
    for folder, names, others in os.walk(root):
        os.chmod(folder, 0o755)
    shutil.rmtree(root)

finish("cli")
