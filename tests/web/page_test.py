"""The consultation web page in a real browser (headless Chromium through
Selenium), against the program's own main window: for every base below the
page is written by `kvirlon --export-html`, the same answer paths run in the
page and in the window (tests/web/consultation_driver), and after every step
the page must show what the window shows: the question, its options in the
same order, the option chosen, the listing line for line, and the state of
next and back. Besides: texts of the base stay text, the page requests
nothing but itself and breaks no rule of its Content-Security-Policy, the
options' columns, the keyboard, the accessibility tree, and no text wider
than the screen at 360 px.

    page_test.py KVIRLON DRIVER SAMPLE.tsv [SCREENSHOT_FOLDER]
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

kvirlon, driver_program, sample = sys.argv[1:4]
screenshots = sys.argv[4] if len(sys.argv) > 4 else None
checks = {"passed": 0, "failed": 0}
OBJECTS, QUESTIONS = "база обьектов.db", "база вопросов.db"


def check(what, condition, detail=""):
    if condition:
        checks["passed"] += 1
    else:
        checks["failed"] += 1
        print("FAILED: %s\n  %r" % (what, detail), flush=True)
    return condition


def field(text):
    data = text if isinstance(text, bytes) else text.encode("cp1251")
    data = data[:100]
    return bytes([len(data)]) + data + bytes(100 - len(data))


def record(fields):
    return b"".join(field(f) for f in fields)


def make_base(folder, questions, rows):
    os.mkdir(folder)
    with open(os.path.join(folder, QUESTIONS), "wb") as f:
        f.write(record(questions))
    with open(os.path.join(folder, OBJECTS), "wb") as f:
        f.write(b"".join(record(r) for r in rows))


def no_display_env():
    return {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}


def export_page(folder):
    page = os.path.join(folder, "page.html")
    done = subprocess.run([kvirlon, "--export-html", page, folder], capture_output=True,
                          env=no_display_env(), timeout=60)
    check("page written for %s" % folder, done.returncode == 0, done.stderr)
    return page


def window_states(folder, paths):
    """The main window's state after every step of every path."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    done = subprocess.run([driver_program, folder, *paths], capture_output=True, env=env, timeout=300)
    if not check("driver ran on %s" % folder, done.returncode == 0, done.stderr.decode(errors="replace")):
        return [[] for _ in paths]
    states = [[] for _ in paths]
    for line in done.stdout.decode().splitlines():
        state = json.loads(line)
        states[state["path"]].append(state)
    return states


PAGE_STATE = """
const counter = document.getElementById("counter").textContent;
const number = /^Вопрос (\\d) из 5$/.exec(counter);
const inputs = [...document.querySelectorAll("#options input")];
return {
  question: document.getElementById("done").textContent !== "" ? 6 : (number ? +number[1] : 0),
  title: document.getElementById("question").textContent,
  options: [...document.querySelectorAll("#options label")].map(l => l.textContent),
  checked: inputs.findIndex(i => i.checked),
  lines: [...document.getElementById("listing").children].map(e => e.textContent),
  next: !document.getElementById("next").disabled,
  back: !document.getElementById("back").disabled,
};
"""


def open_browser(home):
    """Chromium with its profile, settings, caches and crash reports all in
    `home`, a folder of this test's own."""
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_CACHE_HOME=os.path.join(home, "cache"), XDG_DATA_HOME=os.path.join(home, "data"))
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-breakpad", "--disable-dev-shm-usage", "--user-data-dir=" + os.path.join(home, "profile"),
                     "--window-size=1280,800"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver", env=env), options=options)


def viewport(browser, width, height):
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                            {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})


def load(browser, page):
    browser.get_log("performance")  # what came before this page is not its doing
    browser.get_log("browser")
    browser.get("file://" + page)


def check_quiet(browser, page, what):
    """Nothing was requested but the page itself, and the console is clean
    (a broken rule of the Content-Security-Policy is an error there)."""
    requests = []
    for entry in browser.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        # The browser's own pages (its new-tab page, loaded at start) are not
        # the page's doing; anything else is, blocked or not.
        if message["method"] == "Network.requestWillBeSent" and \
                not message["params"].get("documentURL", "").startswith("chrome://"):
            requests.append(urllib.parse.unquote(message["params"]["request"]["url"]))
    check("%s: no request but the page" % what, requests and set(requests) == {"file://" + page}, requests)
    errors = [e for e in browser.get_log("browser") if e["level"] in ("SEVERE", "WARNING")]
    check("%s: console clean" % what, not errors, errors)


def page_step(browser, step):
    """Runs one step in the page; False when its control is disabled."""
    if step[0] == "C":
        options = browser.find_elements(By.CSS_SELECTOR, "#options input")
        if int(step[1:]) >= len(options):
            return False
        target = options[int(step[1:])]
    else:
        target = browser.find_element(By.ID, {"N": "next", "B": "back", "R": "restart", "D": "detail"}[step[0]])
    if not target.is_enabled():
        return False
    target.click()
    return True


def compare(browser, page, name, paths):
    states = window_states(os.path.dirname(page), paths)
    for number, (path, expected) in enumerate(zip(paths, states)):
        steps = path.split()
        check("%s path %d: the window ran every step" % (name, number), len(expected) == len(steps), expected)
        load(browser, page)
        for step, want in zip(steps, expected):
            where = "%s path %d (%s) after %s" % (name, number, path, step)
            if step != "S":
                ran = page_step(browser, step)
                if want.get("refused"):
                    check(where + ": refused by both", not ran)
                    continue
                if not check(where + ": the page took it", ran):
                    break
            got = browser.execute_script(PAGE_STATE)
            for key in ("question", "title", "options", "checked", "lines"):
                check("%s: %s" % (where, key), got[key] == want[key], (got[key], want[key]))
            # The page ends after question 5 (the window asks to save, and on
            # No keeps next enabled), and has no step back from question 1
            # (the window's first back there leaves question 1 on show).
            if want["question"] <= 5:
                check(where + ": next", got["next"] == want["next"], (got["next"], want["next"]))
            if want["question"] >= 2:
                check(where + ": back", got["back"] == want["back"], (got["back"], want["back"]))
        check_quiet(browser, page, "%s path %d" % (name, number))


def no_overflow(browser, what):
    wide = browser.execute_script("""
      const out = [];
      if (document.documentElement.scrollWidth > window.innerWidth) out.push("page " + document.documentElement.scrollWidth);
      for (const e of document.querySelectorAll("h1, legend, #options label, .line, button, .detail, p"))
        if (e.scrollWidth > e.clientWidth + 1 || e.getBoundingClientRect().right > window.innerWidth + 1)
          out.push(e.tagName + " " + e.textContent.slice(0, 30));
      return out;""")
    check("%s: nothing wider than the screen" % what, not wide, wide)


SAMPLE_PATHS = [
    # The whole way, the end, back from the end, detail, an answer that no object has.
    "S C3 N C2 N C1 N C4 N C0 N D B D B B C0 N C1",
    # No match at question 2; the switch with and without a choice; restart in detail.
    "S C0 N C0 D N C2 R C4 N C1 D N",
    # Back, another first answer, the switch where nothing is chosen yet.
    "S C2 N C1 B C3 N D C0 N D",
    # Next before any choice is refused by both.
    "S N C1 N N",
]


def long_rows(count):
    return [["Объект %02d %s" % (i, "д" * 88)] + ["%02d%s" % (i, "ы" * 98)] * 5 for i in range(count)]


def thirty_values():
    return ["Я", "а", "Ёлка", "ёлка", "10", "9", "Z", "a", "АБ", "АБВ", "аб", "аб ", "Аб", b"\x98",
            "«кавычки»", "№5", "—тире", "™", "яма", "Юла", "ЮЛА", "юла", " пробел", "Ь", "ь", "Ъ", "Ы",
            "ы", "ю", "э"]


def main():
    with open(sample, encoding="utf-8") as f:
        lines = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    root = tempfile.mkdtemp()
    browser = None
    try:
        bases = {}

        def base(name, questions, rows, paths):
            folder = os.path.join(root, name)
            make_base(folder, questions, rows)
            bases[name] = (export_page(folder), paths)

        base("sample", lines[0], lines[1:], SAMPLE_PATHS)
        twin = ["а", "б", "в", "г", "д"]
        base("twins", ["Близнецы", "1?", "2?", "3?", "4?", "5?"],
             [["Близнец", *twin], ["Близнец", *twin], ["Другой", *twin], ["Почти", "а", "б", "в", "г", "е"],
              ["Иной", "ж", "б", "в", "г", "д"]],
             ["S C0 N C0 N C0 N C0 N C0 D N B C1 B D", "S C1 N C0 D N C0"])
        base("empty-values", ["", "Где?", "Кто?", "Какой?", "Покров?", "Зимой?"],
             [["", "лес", "", "мал", "", "да"], ["Без голоса", "лес", "хищник", "", "шерсть", ""],
              ["Полный", "лес", "хищник", "мал", "шерсть", "да"], ["Степняк", "степь", "", "мал", "", "нет"]],
             ["S D C0 N C0 N C0 B B C1 N C0 D", "S C0 N"])
        base("no-options", ["Пусто", "1?", "2?", "3?", "4?", "5?"],
             [["Один", "а", "б", "", "г", "д"], ["Два", "а", "в", "", "г", "е"]],
             ["S C0 N C1 N N B N B B R", "S C0 N C0 N B C1 N"])
        base("no-objects", ["Ничего", "1?", "2?", "3?", "4?", "5?"], [], ["S N"])
        values = thirty_values()
        base("thirty", ["Тридцать", "Первый?", "Второй?", "3?", "4?", "5?"],
             [["Объект %d" % i, values[i], "чет" if i % 2 == 0 else "нечет", "x", "y", str(i % 3)]
              for i in range(30)],
             ["S C0 N C1 B C29 N C0 B C15 D N C0 N C0 N C0 N C2", "S C13 N C0 N C0 N C0 N C1"])
        hostile = "<img src=x onerror=\"document.title='взлом'\">"
        base("markup", ["<b>Звери</b> & \"Ко\" </title>", "</script><script>document.title='взлом'</script>",
                        "<!-- не комментарий", "&amp; &lt;", "]]> \\ \\u2028", "' onclick='x'"],
             [[hostile, "<i>лес</i>", "&amp;", "</script>", "${x}", "`y`"],
              ["<svg onload=alert(1)>", "<i>лес</i>", "&lt;", "<!--", "\\", "\""]],
             ["S C0 N C0 D N C0", "S C0 N C1 N"])
        base("long", ["Длинная база " + "ф" * 80, *["Вопрос %d %s?" % (k, "щ" * 90) for k in range(1, 6)]],
             long_rows(30), ["S C0 N C0 D N C0"])

        home = os.path.join(root, "home")
        os.mkdir(home)
        browser = open_browser(home)
        viewport(browser, 1280, 800)
        for name, (page, paths) in bases.items():
            compare(browser, page, name, paths)

        # Texts of the base are text: nothing of them became an element, the
        # title and heading read as written, nothing ran.
        page = bases["markup"][0]
        load(browser, page)
        browser.find_elements(By.CSS_SELECTOR, "#options input")[0].click()
        found = browser.execute_script("""return {
          elements: document.querySelectorAll("img, svg, b, i, title ~ title, script:not([id]) ~ script:not([type])").length,
          title: document.title, heading: document.getElementById("base-name").textContent,
          question: document.getElementById("question").textContent,
          line: document.getElementById("listing").firstChild.textContent};""")
        check("markup stays text", found == {
            "elements": 0, "title": "<b>Звери</b> & \"Ко\" </title>", "heading": "<b>Звери</b> & \"Ко\" </title>",
            "question": "</script><script>document.title='взлом'</script>", "line": hostile}, found)
        check_quiet(browser, page, "markup")

        # Columns: 30 options fill four columns of eight, top to bottom; on a
        # phone they stand in one column.
        page = bases["thirty"][0]
        load(browser, page)
        boxes = browser.execute_script(
            "return [...document.querySelectorAll('#options label')].map(l => l.getBoundingClientRect())"
            ".map(r => [Math.round(r.left), Math.round(r.top)])")
        lefts = sorted({left for left, top in boxes})
        check("four columns", len(lefts) == 4, boxes)
        check("eight to a column, top to bottom",
              [lefts.index(left) for left, top in boxes] == [i // 8 for i in range(30)]
              and all(boxes[i][1] == boxes[i % 8][1] for i in range(30)), boxes)
        viewport(browser, 360, 800)
        load(browser, page)
        boxes = browser.execute_script(
            "return [...document.querySelectorAll('#options label')].map(l => l.getBoundingClientRect())"
            ".map(r => [Math.round(r.left), Math.round(r.top)])")
        check("one column on a phone", len({left for left, top in boxes}) == 1
              and all(boxes[i][1] < boxes[i + 1][1] for i in range(29)), boxes)

        # Long texts wrap at both widths, in options, questions and the detailed listing.
        page = bases["long"][0]
        for width in (360, 1280):
            viewport(browser, width, 800)
            load(browser, page)
            browser.find_element(By.ID, "detail").click()
            browser.find_elements(By.CSS_SELECTOR, "#options input")[5].click()
            no_overflow(browser, "long texts at %d px" % width)
        print("page sizes: sample %d bytes, 30 objects of 100 characters %d bytes"
              % (os.path.getsize(bases["sample"][0]), os.path.getsize(page)), flush=True)

        # The keyboard: arrows choose and list, Tab reaches next, Enter takes
        # it, and the focus lands on the new question's first option.
        page = bases["sample"][0]
        viewport(browser, 360, 800)
        load(browser, page)
        first = browser.find_elements(By.CSS_SELECTOR, "#options input")[0]
        first.send_keys(Keys.SPACE)
        first.send_keys(Keys.ARROW_DOWN)
        state = browser.execute_script(PAGE_STATE)
        want = window_states(os.path.dirname(page), ["S C1"])[0][-1]
        check("arrow key chooses the next option and lists", (state["checked"], state["lines"])
              == (want["checked"], want["lines"]), (state, want))
        browser.switch_to.active_element.send_keys(Keys.TAB)
        check("Tab goes from the options to next (back is off at question 1)",
              browser.switch_to.active_element.get_attribute("id") == "next")
        browser.switch_to.active_element.send_keys(Keys.ENTER)
        focus = browser.execute_script(
            "const a = document.activeElement; return [a.type, a.closest('label') && a.closest('label').textContent,"
            " document.getElementById('counter').textContent]")
        check("focus on the first option of question 2", focus == ["radio", "всеядное", "Вопрос 2 из 5"], focus)
        no_overflow(browser, "sample at 360 px")

        # What assistive technology gets: the question as the group's name,
        # each option a radio button named by its text, named commands, and
        # a live listing.
        tree = browser.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]

        def named(role):
            return [n.get("name", {}).get("value") for n in tree
                    if n.get("role", {}).get("value") == role and not n.get("ignored")]
        check("radio buttons named by their options", named("radio") == ["всеядное", "травоядное", "хищник"],
              named("radio"))
        check("the group named by the question", "Чем оно питается?" in named("group"), named("group"))
        check("buttons named", {"назад", "далее", "начать заново"} <= set(named("button")), named("button"))
        check("detail switch named", named("checkbox") == ["подробный результат"], named("checkbox"))
        live = browser.execute_script("return document.getElementById('listing').getAttribute('aria-live')")
        check("the listing is announced when it changes", live == "polite", live)
        check_quiet(browser, page, "keyboard")

        if screenshots:
            os.makedirs(screenshots, exist_ok=True)
            for width in (360, 1280):
                viewport(browser, width, 800)
                load(browser, page)
                for step in "C3 N C2 D".split():
                    page_step(browser, step)
                browser.execute_script("window.scrollTo(0, 0)")
                browser.save_screenshot(os.path.join(screenshots, "web-page-%d.png" % width))
    except WebDriverException as error:
        check("browser", False, str(error))
    finally:
        if browser is not None:
            browser.quit()
        shutil.rmtree(root, ignore_errors=True)


main()
print("web page: %d passed, %d failed" % (checks["passed"], checks["failed"]), flush=True)
sys.exit(1 if checks["failed"] else 0)
