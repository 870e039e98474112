"""The man pages, English and Russian, against the built program and each
other: each describes every option the help lists and no other, tells every
exit status the help names, carries the program's version, shows the
sample's key as the program writes it, and man formats it without a
warning. The Russian page has every section, variable and file of the
English one.

    manual_test.py KVIRLON SAMPLE.tsv ENGLISH.1 RUSSIAN.1
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

kvirlon, sample, english, russian = (os.path.abspath(a) for a in sys.argv[1:5])
failures = []

# The Russian page's headings for the English ones, in the same order.
HEADINGS = {"NAME": "НАЗВАНИЕ", "SYNOPSIS": "СИНТАКСИС", "DESCRIPTION": "ОПИСАНИЕ",
            "OPTIONS": "ПАРАМЕТРЫ", "EXIT STATUS": "КОД ВЫХОДА", "ENVIRONMENT": "ОКРУЖЕНИЕ",
            "FILES": "ФАЙЛЫ", "EXAMPLES": "ПРИМЕРЫ"}
OPTION = re.compile(r"(?<![\w-])--?[A-Za-z][\w-]*")


def check(what, condition, detail=""):
    if not condition:
        failures.append(what)
        print("FAILED: %s %r" % (what, detail), flush=True)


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


def key_example(lines):
    """The no-fill block of EXAMPLES that shows the key: its lines up to "..."."""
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
        if b and b[0].startswith("Ключ для определения"):
            return b[:-1] if b[-1] == "..." else b
    return None


root = tempfile.mkdtemp()
try:
    # What the program says of itself.
    status, help_en, _ = run("--help", env={"LC_ALL": "C.UTF-8"})
    check("English help", status == 0 and help_en.startswith("Usage: kvirlon"), help_en[:80])
    status, help_ru, _ = run("--help", env={"LC_ALL": "ru_RU.UTF-8"})
    check("Russian help", status == 0 and help_ru.startswith("Использование: kvirlon"), help_ru[:80])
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

    def record(fields):
        out = b""
        for text in fields:
            data = text.encode("cp1251")[:100]
            out += bytes([len(data)]) + data + bytes(100 - len(data))
        return out

    base = os.path.join(root, "base")
    os.mkdir(base)
    with open(os.path.join(base, "база вопросов.db"), "wb") as f:
        f.write(record(rows[0]))
    with open(os.path.join(base, "база обьектов.db"), "wb") as f:
        f.write(b"".join(record(r) for r in rows[1:]))
    status, key, err = run("--export-key", "-", base, env={"LC_ALL": "C.UTF-8"})
    check("the sample's key", status == 0 and key, err)
    key = key.splitlines()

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
        check("%s: each synopsis line is one command that ends with [FOLDER]" % name,
              all(u.startswith("kvirlon") and u.count("kvirlon") == 1 and u.endswith("[FOLDER]")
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
        shown = key_example(found.get(heading("EXAMPLES"), []))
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
finally:
    shutil.rmtree(root)

print("manual: %d failed" % len(failures))
sys.exit(1 if failures else 0)
