"""The printed base read back from its PDF, as a reader sees it: a base of
30 objects whose every field holds 100 characters of long words goes
through `kvirlon --export-pdf`, and pdftotext's words with their positions
show where each line broke. Every break must be between words, after a
hyphen the text holds, or at an added hyphen inside a word; each row's six
cells on one page, complete; the header naming the questions above the
first rows and only the columns' numbers on the pages after; every page's
footer the base name, "стр. N из M" and the date. A base of hard words
(long words without patterns, web addresses, numbers, dashes) breaks as a
table says, in the sizes it says. The key of the same base as PDF must say
what its text says.

    printed_pages_test.py KVIRLON
"""

import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile
from xml.etree import ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from kvtest import check, finish, field  # noqa: E402

kvirlon = sys.argv[1]

# Long words (wider than a column), compound words, a word that takes no
# Russian hyphenation, short words.
WORDS = ["металлический", "преобладает", "Обыкновенная", "высокопревосходительство",
         "коричневато-рыжеватый", "водоплавающая", "человеконенавистничество", "гнездование",
         "Pseudopodocesextraordinarius", "серо-зелёный", "и", "перелётная", "длинноклювый",
         "в", "пятнистость", "(широкохвостый),"]
NAME = "Птицы средней полосы"

# Hard words in a column of the worksheet: where their lines break, and the
# size they are set in. A long word breaks at its hyphenation points only;
# one that has none that fits is set a point smaller, and smaller, until it
# fits whole (not below 6 points, where it is cut); a web address breaks
# between its parts with nothing added; a number never breaks; a dash never
# starts a line.
HARD_WORDS = [
    ("электроэнцефалограмма", ["элек-", "троэнцефалограмма"], 6.5),  # the patterns' only point
    ("Tetrahydrocannabinol", ["Tetrahydrocannabinol"], 6.5),  # no patterns: whole, smaller
    ("Pseudopodocesextraordinarius", ["Pseudopodocesextra-", "ordinarius"], 6.5),  # too long even so
    ("https://ru.wikipedia.org/wiki/Обыкновенная_лисица",
     ["https://ru", ".wikipedia.org", "/wiki", "/Обыкновенная", "_лисица"], 8.5),
    ("uchitel.biologii@shkola.example.ru", ["uchitel.biologii", "@shkola", ".example.ru"], 8.5),
    ("масса 123456789012345 г", ["масса", "123456789012345", "г"], 7.5),
    ("в 1995–2005 годах 10-20 особей", ["в 1995–2005", "годах 10-20", "особей"], 8.5),
    ("лес — поле — степь — горы", ["лес — поле —", "степь — горы"], 8.5),
    ("коричневато-рыжеватый высокопревосходительство",
     ["коричневато-", "рыжеватый вы-", "сокопревос-", "ходительство"], 8.5),
]
QUESTIONS = ["Каков цвет оперения у взрослой птицы в брачный период и зимой?", "Где гнездится?",
             "Размер?", "Клюв?", "Голос?"]


def value(seed):
    """About 100 characters: the words from `seed` on, each that still fits."""
    text = ""
    for i in range(seed, seed + 3 * len(WORDS)):
        longer = (text + " " + WORDS[i % len(WORDS)]).strip()
        if len(longer) <= 100:
            text = longer
    return text


def run(*args):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    done = subprocess.run([kvirlon, *args], capture_output=True, env=env, timeout=120)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def words_of(pdf, heights=False):
    """Per page: (x0, y0, x1, text) of every word, and its height after them
    if `heights`."""
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True).stdout
    root = ElementTree.fromstring(out)
    ns = {"h": "http://www.w3.org/1999/xhtml"}
    pages = []
    for page in root.iter("{http://www.w3.org/1999/xhtml}page"):
        pages.append([(float(w.get("xMin")), float(w.get("yMin")), float(w.get("xMax")), w.text or "")
                      + ((float(w.get("yMax")) - float(w.get("yMin")),) if heights else ())
                      for w in page.findall("h:word", ns)])
    return pages


def lines_of(words):
    """Words grouped into lines (same top), each line's words left to right."""
    lines = {}
    for x0, y0, x1, text, *_ in words:
        lines.setdefault(round(y0, 1), []).append((x0, text))
    return [" ".join(t for _, t in sorted(ws)) for _, ws in sorted(lines.items())]


def rebuilt(lines, text):
    """Where `lines` fail to be `text` broken only between words, after a
    hyphen of the text, or at a hyphen added inside a word; None when they are."""
    text = " ".join(text.split())
    pos = 0
    for i, line in enumerate(lines):
        last = i == len(lines) - 1
        end = pos + len(line)
        if text.startswith(line, pos) and (end == len(text) or text[end] == " " or line.endswith("-")):
            pos = end
        elif (line.endswith("-") and not last and text.startswith(line[:-1], pos) and end - 1 < len(text)
              and text[end - 1] != " " and text[end - 2] != " "):
            pos = end - 1  # a hyphen added where the word breaks
            continue
        else:
            return "line %d %r at %r" % (i + 1, line, text[pos:pos + 30])
        if pos < len(text) and text[pos] == " ":
            pos += 1
    return None if pos == len(text) else "missing %r" % text[pos:]


root = tempfile.mkdtemp()
try:
    base = os.path.join(root, "base")
    os.mkdir(base)
    rows = [[("Птица %d %s" % (n + 1, value(n)))[:100]] + [value(n * 5 + k) for k in range(1, 6)]
            for n in range(30)]
    with open(os.path.join(base, "база вопросов.db"), "wb") as f:
        f.write(b"".join(field(t) for t in [NAME] + QUESTIONS))
    with open(os.path.join(base, "база обьектов.db"), "wb") as f:
        f.write(b"".join(b"".join(field(t) for t in row) for row in rows))
    check("values of 100 characters", all(len(v) >= 98 for row in rows for v in row[1:]),
          min(len(v) for row in rows for v in row[1:]))

    pdf = os.path.join(root, "base.pdf")
    days = {datetime.date.today().strftime("%d.%m.%Y")}
    status, out, err = run("--export-pdf", pdf, base)
    days.add(datetime.date.today().strftime("%d.%m.%Y"))
    check("worksheet written", status == 0, err)
    pages = words_of(pdf)
    check("several pages", len(pages) >= 3, len(pages))

    seen = {}
    for number, words in enumerate(pages, 1):
        page = "page %d" % number
        footer_top = max(y0 for _, y0, _, t in words if t == "стр.")
        footer = lines_of([w for w in words if abs(w[1] - footer_top) < 1])
        check(page + ": footer", len(footer) == 1 and re.fullmatch(
            re.escape(NAME) + r" стр\. %d из %d (\S+)" % (number, len(pages)), footer[0])
            and footer[0].split()[-1] in days, footer)
        body = [w for w in words if w[1] < footer_top - 1]

        # The header row: its column starts are where each header cell's
        # text starts; on page 1 it names the questions, after only numbers.
        top = next((w[1] for w in body if w[3] == "имя"), None)
        if not check(page + ": header row", top is not None):
            continue
        on_top = [w for w in body if abs(w[1] - top) < 1]
        wanted = ["атрибут"] * 5 if number == 1 else list("12345")
        heads = sorted(w for w in on_top if w[3] in wanted)
        check(page + ": header cells", [w[3] for w in heads] == wanted, [w[3] for w in heads])
        if len(heads) != 5:
            continue
        name_x = next(w[0] for w in on_top if w[3] == "имя")
        starts = [name_x] + [w[0] for w in heads]
        column = lambda x: sum(1 for s in starts if x >= s - 1)  # 0 the number, 1 the name, 2.. attributes
        numbers = sorted((w[1], int(w[3])) for w in body
                         if w[1] > top + 1 and column(w[0]) == 0 and w[3].isdigit())
        check(page + ": rows", numbers != [], numbers)
        if not numbers:
            continue
        header = [w for w in body if top - 1 < w[1] < numbers[0][0] - 1]
        for c in range(2, 7):
            cell = lines_of([w for w in header if column(w[0]) == c])
            if number == 1:
                problem = rebuilt(cell, "атрибут №%d %s" % (c - 1, QUESTIONS[c - 2]))
            else:
                problem = None if cell == [str(c - 1)] else "not the number alone"
            check(page + ": header cell %d" % c, problem is None, (problem, cell))
        check(page + ": nothing of a row above the first row", not [w for w in body
              if w[1] >= top - 1 and w not in header and w[1] < numbers[0][0] - 1])
        bounds = [y for y, _ in numbers] + [footer_top - 1]
        for (y, n), below in zip(numbers, bounds[1:]):
            seen[n] = seen.get(n, 0) + 1
            row = [w for w in body if y - 1 < w[1] < below - 1]
            for c in range(1, 7):
                cell = lines_of([w for w in row if column(w[0]) == c])
                problem = rebuilt(cell, rows[n - 1][c - 1])
                check("row %d, column %d on %s" % (n, c, page), problem is None, (problem, cell))
    check("every row once, whole on its page", seen == {n: 1 for n in range(1, 31)}, seen)

    # Hard words, each the first value of a row: the lines of its cell, and
    # the size it is set in (from the words' heights against a plain cell's).
    hard = os.path.join(root, "hard")
    os.mkdir(hard)
    with open(os.path.join(hard, "база вопросов.db"), "wb") as f:
        f.write(b"".join(field(t) for t in ["Трудные слова", "Что?", "2?", "3?", "4?", "5?"]))
    with open(os.path.join(hard, "база обьектов.db"), "wb") as f:
        f.write(b"".join(b"".join(field(t) for t in ["Слово%d" % n, value, "x", "y", "z", "w"])
                         for n, (value, _, _) in enumerate(HARD_WORDS, 1)))
    hard_pdf = os.path.join(root, "hard.pdf")
    status, out, err = run("--export-pdf", hard_pdf, hard)
    check("hard words written", status == 0, err)
    words = words_of(hard_pdf, heights=True)[0]
    heads = sorted(w for w in words if w[3] == "атрибут")
    names = sorted((w for w in words if w[3].startswith("Слово")), key=lambda w: w[1])
    if check("hard words: on one page, every row", len(heads) == 5 and len(names) == len(HARD_WORDS), names):
        plain = next(w for w in words if w[3] == "x")[4]
        left, right = heads[0][0] - 1, heads[1][0] - 1
        bottoms = [w[1] for w in names[1:]] + [max(w[1] for w in words if w[3] == "стр.")]
        for (value, lines, points), name, bottom in zip(HARD_WORDS, names, bottoms):
            cell = [w for w in words if left <= w[0] < right and name[1] - 1 < w[1] < bottom - 1]
            got = lines_of(cell)
            sizes = sorted({round(8.5 * w[4] / plain * 2) / 2 for w in cell})
            check("hard word %r: lines" % value, got == lines, got)
            check("hard word %r: set in %s pt" % (value, points), sizes == [points], sizes)

    # The key of the same base: the PDF says what the text says.
    status, key_text, err = run("--export-key", "-", base)
    check("key text", status == 0, err)
    key_pdf = os.path.join(root, "key.pdf")
    status, out, err = run("--export-key", key_pdf, base)
    check("key PDF", status == 0, err)
    painted = subprocess.run(["pdftotext", "-raw", key_pdf, "-"], capture_output=True, text=True).stdout
    footer = r"%s\s+\d\d\.\d\d\.\d{4}\s+стр\. \d+ из \d+\s" % re.escape(NAME)
    key_pages = len(re.findall(footer, painted))
    check("a footer on every page of the key", key_pages == len(words_of(key_pdf)), key_pages)
    bare = lambda text: re.sub(r"[\s—-]", "", text)
    check("key PDF and text agree", bare(re.sub(footer, "", painted)) == bare(key_text))
finally:
    shutil.rmtree(root)

finish("printed pages")
