"""The man pages, English and Russian, against the built program and each
other: each describes every option the help lists and no other, tells every
exit status the help names, carries the program's version, shows the
sample's key as the program writes it in the page's language, and man
formats it without a warning. The Russian page has every section, variable
and file of the English one. The help under a locale without a language is
the English one; the Russian help and page hold no Latin word but names
(options, variables, files, formats), the English ones no Cyrillic letter
but the names of the base's files and the sample's own texts.

    manual_test.py KVIRLON SAMPLE.tsv ENGLISH.1 RUSSIAN.1
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from kvtest import check, failures, record  # noqa: E402

kvirlon, sample, english, russian = (os.path.abspath(a) for a in sys.argv[1:5])

# The Russian page's headings for the English ones, in the same order.
HEADINGS = {"NAME": "НАЗВАНИЕ", "SYNOPSIS": "СИНТАКСИС", "DESCRIPTION": "ОПИСАНИЕ",
            "OPTIONS": "ПАРАМЕТРЫ", "EXIT STATUS": "КОД ВЫХОДА", "ENVIRONMENT": "ОКРУЖЕНИЕ",
            "FILES": "ФАЙЛЫ", "EXAMPLES": "ПРИМЕРЫ"}
OPTION = re.compile(r"(?<![\w-])--?[A-Za-z][\w-]*")
# Latin words a Russian text may hold besides options, variables, paths,
# file names, cell names and the system's calls: formats, encodings, line
# ends, locales, the paper size, the page's Content-Security-Policy, the
# spreadsheet programs and formats, the values of --header, Qt and the
# program's name.
LATIN_IN_RUSSIAN = {"CSV", "PDF", "HTML", "UTF", "Windows", "CR", "LF", "JavaScript", "C", "POSIX",
                    "A", "Content", "Security", "Policy", "kvirlon", "utf", "cp", "windows", "pdf",
                    "txt", "LibreOffice", "Excel", "Open", "Document", "Office", "Qt", "yes", "no",
                    "auto"}
# Cyrillic words an English text may hold: the base's file names, the
# pictures' folder and the CSV header's word for the name.
CYRILLIC_IN_ENGLISH = ("база обьектов.db", "база вопросов.db", "изображения", "имя")


def stray_words(text, russian, own=()):
    """The words of `text` that are not in the language of its page."""
    # A justified line may stretch the blank inside a name.
    text = re.sub(r"[ \t]+", " ", text)
    for name in own:
        text = text.replace(name, " ")
    if russian:
        # The examples' command lines, names of calls ("flock(2)"), names
        # with a leading dot.
        text = re.sub(r"(?m)^\s*kvirlon .*$|\b\w+\(\d\)|(?<!\w)\.[\w.-]+|\b[A-Z]{1,2}\d+\b", " ", text)
        text = re.sub(r"\S*/\S*|(?<![\w-])--?[\w-]+|\$?\b[A-Z][A-Z_]+\b|\b\w+_\w+(\.[\w-]+)?"
                      r"|\S+\.(db|bak|conf|csv|pdf|html|txt|dic|tsv)\b|\b0x\w+", " ", text)
        return sorted(set(re.findall(r"[A-Za-z]+", text)) - LATIN_IN_RUSSIAN)
    for name in CYRILLIC_IN_ENGLISH:
        text = text.replace(name, " ")
    return sorted(set(re.findall(r"[\u0400-\u04ff]+", text)))


def run(*args, env=None):
    clean = {k: v for k, v in os.environ.items()
             if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "DISPLAY", "WAYLAND_DISPLAY")}
    clean.update(env or {})
    done = subprocess.run([kvirlon, *args], capture_output=True, env=clean, timeout=60)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def plain(line):
    """A line of roff as it reads: no macro name, no escapes, no quotes."""
    line = re.sub(r"^\.[A-Za-z]+\s*", "", line)
    line = re.sub(r"\\f(\[[^]]*\]|.)", "", line)
    line = line.replace("\\-", "-").replace("\\%", "").replace("\\&", "").replace("\\~", " ")
    line = line.replace("\\(em", "—")
    return line.replace('"', "").strip()


def sections(path):
    """The page's .TH fields and its sections, each a list of source lines."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    th = [field.strip('"') for field in re.findall(r'"[^"]*"|\S+', lines[0])[1:]] \
        if lines and lines[0].startswith(".TH ") else []
    found, current = {}, None
    for line in lines[1:]:
        if line.startswith(".SH "):
            current = line[4:].strip().strip('"')
            found[current] = []
        elif current is not None:
            found[current].append(line)
    return th, found


def tags(lines):
    """The tags of a section's .TP entries, as they read."""
    return [plain(lines[i + 1]) for i, line in enumerate(lines[:-1]) if line.startswith(".TP")]


def usages(lines):
    """The synopsis's command lines, one per .br."""
    out, current = [], []
    for line in lines + [".br"]:
        if line.startswith(".br"):
            text = re.sub(r"\s+", " ", " ".join(current)).replace("[ ", "[").replace(" ]", "]")
            out.append(text.strip())
            current = []
        else:
            current.append(plain(line))
    return out


def key_example(lines, title):
    """The no-fill block of EXAMPLES that shows the key, which begins with
    `title`: its lines up to "..."."""
    blocks, block = [], None
    for line in lines:
        if line.startswith(".nf"):
            block = []
        elif line.startswith(".fi"):
            blocks.append(block)
            block = None
        elif block is not None:
            block.append("" if line.startswith(".sp") else plain(line) if line.startswith(".")
                         else line.replace("\\&", "").replace("\\-", "-"))
    for b in blocks:
        if b and b[0] == title:
            return b[:-1] if b[-1] == "..." else b
    return None


root = tempfile.mkdtemp()
try:
    # What the program says of itself: under a locale without a language
    # the English help; in English the same.
    status, help_en, _ = run("--help", env={"LC_ALL": "C.UTF-8"})
    check("English help", status == 0 and help_en.startswith("Usage: kvirlon"), help_en[:80])
    status, help_english, _ = run("--help", env={"LC_ALL": "en_US.UTF-8"})
    check("the help under en_US is the one under C", status == 0 and help_english == help_en,
          help_english[:80])
    check("the English help has no Cyrillic letter", not stray_words(help_en, False),
          stray_words(help_en, False))
    status, help_ru, _ = run("--help", env={"LC_ALL": "ru_RU.UTF-8"})
    check("Russian help", status == 0 and help_ru.startswith("Использование: kvirlon"), help_ru[:80])
    check("the Russian help has no Latin word", not stray_words(help_ru, True), stray_words(help_ru, True))
    # The synopsis's placeholder for the folder, as each help names it.
    folder_of = {False: help_en.splitlines()[0].split()[-1], True: help_ru.splitlines()[0].split()[-1]}
    check("the Russian help's folder is ПАПКА", folder_of[True] == "[ПАПКА]", folder_of[True])
    options = set()
    for line in help_en.splitlines():
        if re.match(r"^  -", line):
            options.update(OPTION.findall(re.split(r"\s{2,}", line.strip())[0]))
    check("the help lists its options", {"--help", "-h", "--check"} <= options, options)

    def statuses(text, heading):
        text = " ".join(text.split())
        at = text.find(heading)
        sentence = text[at:text.find(".", at + len(heading))] if at >= 0 else ""
        return set(re.findall(r"(?:: |; )(\d+)\b", sentence))

    exit_statuses = statuses(help_en, "Exit status:")
    check("the help names its exit statuses", {"0", "1", "2"} <= exit_statuses, exit_statuses)
    check("the Russian help names the same exit statuses",
          statuses(help_ru, "Коды выхода:") == exit_statuses, statuses(help_ru, "Коды выхода:"))
    _, version, _ = run("--version", env={"LC_ALL": "C.UTF-8"})

    # The sample base, and its key as the program writes it.
    with open(sample, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f if line.strip()]

    base = os.path.join(root, "base")
    os.mkdir(base)
    with open(os.path.join(base, "база вопросов.db"), "wb") as f:
        f.write(record(rows[0]))
    with open(os.path.join(base, "база обьектов.db"), "wb") as f:
        f.write(b"".join(record(r) for r in rows[1:]))
    keys = {}
    for ru, locale in ((False, "en_US.UTF-8"), (True, "ru_RU.UTF-8")):
        status, key, err = run("--export-key", "-", base, env={"LC_ALL": locale})
        check("the sample's key under " + locale, status == 0 and key, err)
        keys[ru] = key.splitlines()
    sample_texts = sorted({text for row in rows for text in row}, key=len, reverse=True)

    english_th, english_sections = sections(english)
    for path, (th, found) in ((english, (english_th, english_sections)), (russian, sections(russian))):
        name = os.path.basename(path)
        ru = path == russian
        heading = (lambda h: HEADINGS[h]) if ru else (lambda h: h)
        if ru:
            check("%s has the English page's sections, in order" % name,
                  list(found) == [HEADINGS.get(h, "?" + h) for h in english_sections], list(found))
            check("%s has the English page's date and version" % name, th[:4] == english_th[:4], th)
            for h in ("ENVIRONMENT", "FILES"):
                check("%s: %s as in English" % (name, h),
                      tags(found.get(heading(h), [])) == tags(english_sections.get(h, [])),
                      tags(found.get(heading(h), [])))
        check("%s: the program's version" % name,
              len(th) > 3 and th[3] == version.strip(), (th, version))
        synopsis = usages(found.get(heading("SYNOPSIS"), []))
        check("%s: each synopsis line is one command that ends with %s" % (name, folder_of[ru]),
              all(u.startswith("kvirlon") and u.count("kvirlon") == 1 and u.endswith(folder_of[ru])
                  for u in synopsis), synopsis)
        check("%s: the synopsis shows every option but help and version" % name,
              options - {"-h", "--help", "-v", "--version"} <= set(OPTION.findall(" ".join(synopsis))),
              synopsis)
        described = set()
        for tag in tags(found.get(heading("OPTIONS"), [])):
            described.update(OPTION.findall(tag))
        check("%s: every option of the help is described" % name, options <= described,
              sorted(options - described))
        check("%s: no option the program does not know" % name, described <= options,
              sorted(described - options))
        told = {t for t in tags(found.get(heading("EXIT STATUS"), []))}
        check("%s: the exit statuses the help names" % name, told == exit_statuses, sorted(told))
        key = keys[ru]
        shown = key_example(found.get(heading("EXAMPLES"), []), key[0])
        check("%s: the sample's key as the program writes it" % name,
              shown and shown == key[:len(shown)],
              next(((a, b) for a, b in zip(shown or [], key) if a != b), shown))

    # man formats both pages without a warning.
    if shutil.which("man") is None:
        print("skipped: man is missing, the pages are not formatted")
    else:
        env = {k: v for k, v in os.environ.items() if not k.startswith(("MAN", "LC_", "LANG"))}
        env.update({"HOME": root, "LC_ALL": "C.UTF-8", "MANWIDTH": "80", "MANPAGER": "cat", "PAGER": "cat"})
        for path in (english, russian):
            done = subprocess.run(["man", "--warnings", "-l", path], capture_output=True, env=env,
                                  timeout=60, cwd=root)
            check("man --warnings %s" % os.path.basename(path),
                  done.returncode == 0 and not done.stderr and done.stdout,
                  done.stderr.decode("utf-8", "replace")[:400])
            # As the reader sees it, words joined again where man hyphenated them.
            shown = re.sub(r"[\u2010-](\n\s*)", "", done.stdout.decode("utf-8"))
            ru = path == russian
            check("%s reads in its language" % os.path.basename(path),
                  not stray_words(shown, ru, sample_texts), stray_words(shown, ru, sample_texts))
finally:
    shutil.rmtree(root)

print("manual: %d failed" % len(failures))
sys.exit(1 if failures else 0)
