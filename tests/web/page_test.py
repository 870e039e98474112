"""The consultation web page in a real browser (headless Chromium through
Selenium), against the program's own main window: for every base below the
page is written by `kvirlon --export-html`, the same answer paths run in the
page and in the window (tests/web/consultation_driver), and after every step
the page must show what the window shows: the question, its options in the
same order, the option chosen, the listing line for line, the state of next
and back, and besides the answers given so far, how many objects agree and
which answer ruled out each of the others. "не знаю" at a question lists what
the window lists when every object has one value there. Besides: texts of
the base stay text, the page requests nothing but itself and breaks no rule
of its Content-Security-Policy, the options' columns, the keyboard alone,
the accessibility tree and axe-core's rules, where lines break at five
widths, the key that serves without scripts, and no text wider than the
screen at 360 px.

    page_test.py KVIRLON DRIVER SAMPLE.tsv [SCREENSHOT_FOLDER]

axe-core's package archive is kept beside this test (axe-core/), checked
against the integrity the npm registry publishes for it.
"""

import base64
import hashlib
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import urllib.parse

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from kvtest import check, finish, field, record  # noqa: E402

kvirlon, driver_program, sample = sys.argv[1:4]
screenshots = sys.argv[4] if len(sys.argv) > 4 else None
AXE_VERSION = "4.14.1"
# The SHA-512 of the package archive, as the npm registry publishes it (dist.integrity).
AXE_SHA512 = "FHfa+lmNjQZfJz1q8wKqIDwC6DExcHt/pkjNQb09a3NPjCKg2rhu5qb2S4r76ASyFNNtuFooJpZe37OgudVGtQ=="
OBJECTS, QUESTIONS = "база обьектов.db", "база вопросов.db"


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
const listing = document.getElementById("listing");
const shown = (id) => !document.getElementById(id).hidden;
return {
  question: document.getElementById("done").textContent !== "" ? 6 : (number ? +number[1] : 0),
  title: document.getElementById("question").textContent,
  options: [...document.querySelectorAll("#options label")].map(l => l.textContent),
  checked: inputs.findIndex(i => i.checked),
  dontKnow: document.getElementById("dont-know").checked,
  // A detailed value line shows its question before the value.
  lines: [...listing.children].map(e => (e.querySelector(".v") || e).textContent),
  asked: [...listing.querySelectorAll(".q")].map(e => e.textContent),
  next: !document.getElementById("next").disabled,
  back: !document.getElementById("back").disabled,
  answers: shown("answers") ? [...document.querySelectorAll("#answer-list a")].map(a => a.textContent) : [],
  count: shown("count") ? document.getElementById("count").textContent : null,
  excluded: shown("excluded") ? [...document.querySelectorAll("#excluded-list li")].map(e => e.textContent) : [],
  excludedTitle: shown("excluded") ? document.getElementById("excluded-title").textContent : null,
};
"""


def text_of(value):
    """A value as the page shows it: its first 100 bytes of Windows-1251."""
    data = value if isinstance(value, bytes) else value.encode("cp1251")
    return data[:100].decode("cp1251", errors="replace")


class Answers:
    """What the page says beside the listing, worked out from the answers
    given: the answers list, the count, and for each object that does not
    agree the first answer it does not agree with."""

    def __init__(self, questions, rows):
        self.rows = [[text_of(v) for v in row] for row in rows]
        self.titles = {k: text_of(questions[k]) or "Вопрос %d" % k for k in range(1, 6)}
        self.given, self.shown, self.detail = {}, 0, False
        self.dont_know = False  # "не знаю" chosen at the question on show

    def step(self, step, want, page):
        q = want["question"]
        if step[0] == "C":
            self.given[q], self.shown, self.dont_know = page["options"][int(step[1:])], q, False
        elif step == "K":
            self.given[q], self.shown, self.dont_know = "не знаю", q, True
        elif step == "B" and q in self.given:
            self.shown, self.dont_know = q, self.given[q] == "не знаю"
        elif step == "N" and q <= 5 or step in ("R", "S"):
            self.dont_know = False
        if step == "R":
            self.given, self.shown = {}, 0
        elif step == "D":
            self.detail = not self.detail

    def answers(self):
        return ["%s — %s" % (self.titles[k], self.given[k]) for k in range(1, self.shown + 1)]

    def excluded(self):
        out = []
        for row in self.rows:
            for k in range(1, self.shown + 1):
                if self.given[k] != "не знаю" and row[k] != self.given[k]:
                    out.append("%s: %s — %s, а выбрано «%s»" % (row[0] or "(без имени)", self.titles[k],
                                                               row[k] or "значения нет", self.given[k]))
                    break
        return out

    def matched(self, lines):
        """How many objects the window's listing names."""
        if lines == [NO_MATCH]:
            return 0
        return len(lines) // 8 if self.detail else len(lines)


NO_MATCH = "Объекты, удовлетворяющие таким условиям не найдены!"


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
        # A data: address is the page's own bytes (its pictures), not a request.
        if message["method"] == "Network.requestWillBeSent" and \
                not message["params"].get("documentURL", "").startswith("chrome://") and \
                not message["params"]["request"]["url"].startswith("data:"):
            requests.append(urllib.parse.unquote(message["params"]["request"]["url"]))
    check("%s: no request but the page" % what, requests and set(requests) == {"file://" + page}, requests)
    errors = [e for e in browser.get_log("browser") if e["level"] in ("SEVERE", "WARNING")]
    check("%s: console clean" % what, not errors, errors)


def click(browser, element):
    """A mouse click amid `element`, as the browser's input gets one; first,
    as a reader would, the element is scrolled to the middle of the screen
    if something else (the bar that keeps next in view) stands there. (A
    click of WebDriver's own takes ten times as long.)"""
    x, y = browser.execute_script("""
      const e = arguments[0];
      const middle = () => { const r = e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; };
      let [x, y] = middle();
      const hit = document.elementFromPoint(x, y);
      if (!hit || !(e.contains(hit) || hit.contains(e))) {
        e.scrollIntoView({block: "center"});
        [x, y] = middle();
      }
      return [x, y];""", element)
    for kind in ("mousePressed", "mouseReleased"):
        browser.execute_cdp_cmd("Input.dispatchMouseEvent",
                                {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})


def page_step(browser, step):
    """Runs one step in the page; False when its control is disabled."""
    target = browser.execute_script("""
      const step = arguments[0];
      const target = step[0] === "C" ? document.querySelectorAll("#options input")[+step.slice(1)]
        : document.getElementById({K: "dont-know", N: "next", B: "back", R: "restart", D: "detail",
                                   X: "excluded-title"}[step]);
      return target && !target.disabled && !target.closest("fieldset:disabled") ? target : null;""", step)
    if target is None:
        return False
    click(browser, target)
    return True


def compare(browser, page, name, paths, questions, rows, window=None):
    """Runs `paths` in the page and in the window; `window` is (folder,
    paths, questions) for the window to run instead where the page answers
    "не знаю" (K) at those questions: a base with one value there, answered
    C0."""
    folder, window_paths, blank = window or (os.path.dirname(page), paths, set())
    states = window_states(folder, window_paths)
    for number, (path, expected) in enumerate(zip(paths, states)):
        steps = path.split()
        check("%s path %d: the window ran every step" % (name, number), len(expected) == len(steps), expected)
        load(browser, page)
        model = Answers(questions, rows)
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
            model.step(step, want, got)
            keys = ["question", "lines"]
            if min(want["question"], 5) not in blank:
                keys += ["title", "options", "checked"]
            for key in keys:
                check("%s: %s" % (where, key), got[key] == want[key], (got[key], want[key]))
            check(where + ": не знаю chosen", got["dontKnow"] == model.dont_know, got["dontKnow"])
            # The page ends after question 5 (the window asks to save, and on
            # No keeps next enabled), and has no step back from question 1
            # (the window's first back there leaves question 1 on show).
            if want["question"] <= 5:
                check(where + ": next", got["next"] == want["next"], (got["next"], want["next"]))
            if want["question"] >= 2:
                check(where + ": back", got["back"] == want["back"], (got["back"], want["back"]))
            # Beside the listing: the answers so far, the count, and what
            # ruled out each of the other objects.
            check(where + ": answers so far", got["answers"] == model.answers(), (got["answers"], model.answers()))
            matched = model.matched(want["lines"])
            count = "подходят: %d из %d" % (matched, len(rows)) if model.shown else None
            check(where + ": count", got["count"] == count, (got["count"], count))
            excluded = model.excluded()
            check(where + ": не подходят", got["excluded"] == excluded and len(excluded) + matched ==
                  (len(rows) if model.shown else 0), (got["excluded"], excluded, matched))
            check(where + ": не подходят, their number", got["excludedTitle"] ==
                  ("не подходят: %d" % len(excluded) if excluded else None), got["excludedTitle"])
            if model.detail and model.shown:
                want_asked = [model.titles[k] for k in range(1, 6)] * matched
                check(where + ": each value after its question", got["asked"] == want_asked, got["asked"])
        check_quiet(browser, page, "%s path %d" % (name, number))


def dont_know(browser, bases, name, paths):
    """`paths` with "не знаю" (K) at some questions, against the window on a
    copy of the base whose objects all have one value at those questions."""
    page, _, questions, rows = bases[name]
    for number, path in enumerate(paths):
        steps, question, blank = path.split(), 1, set()
        for step in steps:
            if step == "K":
                blank.add(question)
            question += step == "N"
        folder = os.path.join(os.path.dirname(os.path.dirname(page)), "%s-dont-know-%d" % (name, number))
        make_base(folder, questions, [[v if k not in blank else "x" for k, v in enumerate(row)] for row in rows])
        compare(browser, page, "%s не знаю %d" % (name, number), [path], questions, rows,
                (folder, [path.replace("K", "C0")], blank))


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


# "не знаю" at every question, at all five, and back over it.
SAMPLE_DONT_KNOW = ["S K N C1 N K N C4 N K N B B", "S C3 N K N C1 N K N C0 B B", "S K N K N K N K N K"]

# Long Russian words, a compound, and short ones: the values of the base on
# which lines must break between words.
LONG_WORDS = ["серебристыми", "сердцевидные", "человеконенавистничество", "и", "электроэнцефалограмма",
              "водоплавающая", "коричневато-рыжеватый", "в", "широкохвостый", "достопримечательность",
              "перелётная", "высокопревосходительство", "металлический", "обыкновенная", "длинноклювый"]


def long_words(seed, limit=100):
    """About `limit` characters of the long words from `seed` on."""
    text = ""
    for i in range(seed, seed + 2 * len(LONG_WORDS)):
        longer = (text + " " + LONG_WORDS[i % len(LONG_WORDS)]).strip()
        if len(longer) <= limit:
            text = longer
    return text


def long_rows(count):
    return [["Объект %02d %s" % (i, "д" * 88)] + ["%02d%s" % (i, "ы" * 98)] * 5 for i in range(count)]


def thirty_values():
    return ["Я", "а", "Ёлка", "ёлка", "10", "9", "Z", "a", "АБ", "АБВ", "аб", "аб ", "Аб", b"\x98",
            "«кавычки»", "№5", "—тире", "™", "яма", "Юла", "ЮЛА", "юла", " пробел", "Ь", "ь", "Ъ", "Ы",
            "ы", "ю", "э"]


# Every word on show that is broken across two lines, measured from its
# client rects: a word (or the part of a compound up to its hyphen) may break
# only where it is wider than the line it stands in. Where the browser itself
# hyphenates (it has Russian patterns), it may break a word that fits.
BROKEN_WORDS = """
const probe = document.createElement("div");
probe.lang = "ru";
probe.style.cssText = "position:absolute;top:0;left:0;width:max-content;font:16px sans-serif;hyphens:auto";
probe.textContent = "металлический";
document.body.append(probe);
probe.style.width = probe.getBoundingClientRect().width + 4 + "px";
probe.textContent = "а металлический";
const word = document.createRange();
word.setStart(probe.firstChild, 2);
word.setEnd(probe.firstChild, probe.firstChild.length);
const hyphenates = new Set([...word.getClientRects()].map(r => Math.round(r.top))).size > 1;
probe.remove();
const broken = [], split = [];
let words = 0;
const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
for (let node; (node = walker.nextNode());) {
  const parent = node.parentElement;
  if (parent.closest("script, style, noscript, [aria-hidden=true]") || !parent.getClientRects().length) continue;
  let box = parent;
  while (getComputedStyle(box).display.startsWith("inline")) box = box.parentElement;
  const style = getComputedStyle(box);
  const width = box.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  for (const m of node.data.matchAll(/[^\\s\\-–—]+[\\-–—]*/g)) {
    const range = document.createRange();
    range.setStart(node, m.index);
    range.setEnd(node, m.index + m[0].length);
    const rects = [...range.getClientRects()].filter(r => r.width > 0);
    if (!rects.length) continue;
    words++;
    const tops = rects.map(r => r.top).sort((a, b) => a - b);
    if (tops[tops.length - 1] - tops[0] < 2) continue;
    const full = rects.reduce((sum, r) => sum + r.width, 0);
    const where = m[0] + " (" + Math.round(full) + " in " + Math.round(width) + " px, " + box.tagName + "." + box.className + ")";
    (full > width - 1 ? split : broken).push(where);
  }
}
return {hyphenates, words, broken, split};
"""

# The element that has the focus, as the keyboard walk names it.
FOCUSED = """
const a = document.activeElement;
if (a.type === "radio") return "radio " + a.closest("label").textContent + (a.checked ? " (chosen)" : "");
if (a.closest("#answer-list")) return "answer " + a.textContent;
if (a.classList.contains("thumb")) return "picture " + a.getAttribute("aria-label");
return a.id || a.tagName;
"""


def press(browser, *keys):
    chain = ActionChains(browser)
    for key in keys:
        if key == "shift tab":
            chain.key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT)
        else:
            chain.send_keys(key)
    chain.perform()
    return browser.execute_script(FOCUSED)


def tab_order(browser, forward, count):
    return [press(browser, Keys.TAB if forward else "shift tab") for _ in range(count)]


def load_axe():
    """axe-core's script, from its package archive as the registry published it."""
    archive = os.path.join(os.path.dirname(os.path.abspath(__file__)), "axe-core", "axe-core-%s.tgz" % AXE_VERSION)
    with open(archive, "rb") as f:
        data = f.read()
    digest = base64.b64encode(hashlib.sha512(data).digest()).decode()
    if not check("axe-core %s is the published package" % AXE_VERSION, digest == AXE_SHA512, digest):
        return None
    with tarfile.open(fileobj=io.BytesIO(data), mode="r:gz") as package:
        return package.extractfile("package/axe.min.js").read().decode("utf-8")


def axe_violations(browser, axe):
    if browser.execute_script("return typeof axe === 'undefined'"):
        browser.execute_script(axe)
    return browser.execute_async_script("""
      const done = arguments[arguments.length - 1];
      axe.run(document, {resultTypes: ["violations"]}).then(
        r => done(r.violations.map(v => v.id + ": " + v.nodes.map(n => n.target.join(" ")).join(", "))),
        e => done(["axe failed: " + e]));""")


def in_view(browser, *ids):
    return browser.execute_script("""return [...arguments].map(id => {
      const r = document.getElementById(id).getBoundingClientRect();
      return r.height > 0 && r.top >= 0 && r.bottom <= window.innerHeight;});""", *ids)


def main():
    with open(sample, encoding="utf-8") as f:
        lines = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    root = tempfile.mkdtemp()
    browser = None
    try:
        bases = {}

        def base(name, questions, rows, paths, pictures=None):
            folder = os.path.join(root, name)
            make_base(folder, questions, rows)
            if pictures:
                shutil.copytree(pictures, os.path.join(folder, "изображения"))
            bases[name] = (export_page(folder), paths, questions, rows)

        # The sample as it ships, with its pictures.
        base("sample", lines[0], lines[1:], SAMPLE_PATHS,
             os.path.join(os.path.dirname(os.path.abspath(sample)), "изображения"))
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
        base("words", [long_words(3, 60), *[long_words(k, 90) + "?" for k in range(5)]],
             [[long_words(i, 60)] + [long_words(i + 3 * k) for k in range(5)] for i in range(15)], ["S C0 N"])

        home = os.path.join(root, "home")
        os.mkdir(home)
        browser = open_browser(home)
        viewport(browser, 1280, 800)
        for name, (page, paths, questions, rows) in bases.items():
            compare(browser, page, name, paths, questions, rows)
        dont_know(browser, bases, "sample", SAMPLE_DONT_KNOW)
        dont_know(browser, bases, "empty-values", ["S K N C0 N K N C0 N K B"])

        # The sample's pictures: beside each object listed, named by it, and
        # large on a tap, in a dialog that names the object.
        load(browser, bases["sample"][0])
        page_step(browser, "C0")
        shown = browser.execute_script("""return [...document.querySelectorAll("#listing .with-picture")]
          .map(line => [line.textContent, line.querySelector("img").alt,
                        line.querySelector("img").src.startsWith("data:image/jpeg;base64,")]);""")
        check("every object listed has its picture, named by it",
              shown != [] and all(text == alt and inline for text, alt, inline in shown), shown)
        click(browser, browser.find_element(By.CSS_SELECTOR, "#listing .thumb"))
        large = browser.execute_script("""const d = document.querySelector("dialog");
          return [d.open, document.getElementById("viewer-name").textContent];""")
        check("a tap shows the picture large, named", large == [True, shown[0][0] if shown else None], large)

        # Texts of the base are text: nothing of them became an element, the
        # title and heading read as written, nothing ran.
        page = bases["markup"][0]
        load(browser, page)
        page_step(browser, "C0")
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
        # tablet two columns of fifteen, on a phone one column.
        page = bases["thirty"][0]
        boxes_of = ("return [...document.querySelectorAll('#options label')].map(l => l.getBoundingClientRect())"
                    ".map(r => [Math.round(r.left), Math.round(r.top)])")
        for width, columns in ((1280, 4), (800, 2), (360, 1)):
            viewport(browser, width, 800)
            load(browser, page)
            boxes = browser.execute_script(boxes_of)
            lefts = sorted({left for left, top in boxes})
            rows = -(-30 // columns)
            check("%d columns at %d px, top to bottom" % (columns, width), len(lefts) == columns
                  and [lefts.index(left) for left, top in boxes] == [i // rows for i in range(30)]
                  and all(boxes[i][1] == boxes[i % rows][1] for i in range(30)), boxes)

        # Long texts wrap at both widths, in options, questions and the detailed listing.
        page = bases["long"][0]
        for width in (360, 1280):
            viewport(browser, width, 800)
            load(browser, page)
            page_step(browser, "D")
            page_step(browser, "C5")
            no_overflow(browser, "long texts at %d px" % width)
        print("page sizes: sample %d bytes, 30 objects of 100 characters %d bytes"
              % (os.path.getsize(bases["sample"][0]), os.path.getsize(page)), flush=True)

        # Lines break between words: on a base of long words, with the
        # answers, the detailed listing and what does not agree on show,
        # no word that fits its line is broken.
        page = bases["words"][0]
        for width in (360, 641, 768, 900, 1366):
            viewport(browser, width, 800)
            load(browser, page)
            for step in ("C0", "D", "X"):
                page_step(browser, step)
            breaks = browser.execute_script(BROKEN_WORDS)
            check("words at %d px: none broken that fits its line" % width, breaks["words"] > 300 and (
                not breaks["broken"] or breaks["hyphenates"]), breaks)
            print("words at %d px: %d on show, %d longer than their line and split, the browser %s"
                  % (width, breaks["words"], len(breaks["split"]),
                     "hyphenates" if breaks["hyphenates"] else "does not hyphenate"), flush=True)
            no_overflow(browser, "long words at %d px" % width)

        # After an answer on a phone, upright or turned, next and the count
        # stay on the screen, and the count leads to the listing.
        page = bases["sample"][0]
        for width, height in ((360, 640), (844, 390)):
            viewport(browser, width, height)
            load(browser, page)
            for step in ("C3", "N", "C2"):
                page_step(browser, step)
                check("%dx%d after %s: next and the count on the screen" % (width, height, step),
                      in_view(browser, "next") == [True] and (step == "N" or in_view(browser, "count") == [True]))
            click(browser, browser.find_element(By.ID, "count"))
            check("%dx%d: the count leads to the listing" % (width, height),
                  browser.execute_script("return location.hash") == "#result" and in_view(browser, "result-title"))

        # The keyboard alone: Tab reaches the options, arrows choose and list,
        # from an option Tab goes to next before back, Enter takes next and
        # the focus lands on the new question's first option; before the
        # options come the answers, each a way back to its question.
        viewport(browser, 360, 800)
        load(browser, page)
        check("Tab from the top reaches the first option", press(browser, Keys.TAB) == "radio вода", None)
        press(browser, Keys.SPACE)
        check("arrow key chooses the next option", press(browser, Keys.ARROW_DOWN) == "radio горы (chosen)")
        state = browser.execute_script(PAGE_STATE)
        want = window_states(os.path.dirname(page), ["S C1"])[0][-1]
        check("arrow key lists as the window does", state["lines"] == want["lines"], (state, want))
        order = tab_order(browser, True, 4)
        check("question 1: Tab order from an option (back is off)",
              order == ["next", "count", "restart", "detail"], order)
        check("question 1: Shift+Tab back to the option", tab_order(browser, False, 4)[-1] == "radio горы (chosen)")
        for k, option in enumerate(["травоядное", "крупный", "шерсть", "да"], 2):
            press(browser, Keys.TAB)
            focus = press(browser, Keys.ENTER)
            counter = browser.find_element(By.ID, "counter").text
            check("question %d: the focus on its first option" % k, counter == "Вопрос %d из 5" % k
                  and focus.startswith("radio "), (counter, focus))
            while not press(browser, Keys.ARROW_DOWN).startswith("radio " + option):
                pass
            pictured = browser.execute_script('return document.querySelector("#listing .thumb") !== null')
            order = tab_order(browser, True, 6)
            # After the switches, the listing's first picture, if it lists any.
            check("question %d: Tab order from an option" % k,
                  order[:5] == ["next", "count", "back", "restart", "detail"] and
                  (order[5].startswith("picture ") if pictured else order[5] == "excluded-title"), order)
            tab_order(browser, False, 6)
            answers = tab_order(browser, False, k)
            check("question %d: before the options the answers, last first" % k,
                  [a.split(" — ")[-1] for a in answers] == ["горы", "травоядное", "крупный", "шерсть", "да"][k - 1::-1],
                  answers)
            tab_order(browser, True, k)
        press(browser, Keys.TAB)
        focus = press(browser, Keys.ENTER)
        check("after question 5 the focus on начать заново", focus == "restart"
              and browser.find_element(By.ID, "done").text != "", focus)
        order = tab_order(browser, False, 3)
        check("at the end, Shift+Tab: back, the count, then the answers (next is off)",
              order[:2] == ["back", "count"] and order[2] == "answer Активно ли оно зимой? — да", order)
        press(browser, "shift tab", "shift tab")
        focus = press(browser, Keys.ENTER)
        check("an answer leads back to its question, the answer chosen", focus == "radio крупный (chosen)"
              and browser.find_element(By.ID, "counter").text == "Вопрос 3 из 5"
              and len(browser.execute_script(PAGE_STATE)["answers"]) == 3, focus)
        no_overflow(browser, "sample at 360 px")

        # What assistive technology gets: the question as the group's name,
        # each option a radio button named by its text, named commands, and
        # a live listing.
        load(browser, page)
        page_step(browser, "C0")
        page_step(browser, "N")
        tree = browser.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]

        def named(role):
            return [n.get("name", {}).get("value") for n in tree
                    if n.get("role", {}).get("value") == role and not n.get("ignored")]
        check("radio buttons named by their options",
              sorted(named("radio")) == ["всеядное", "не знаю", "травоядное", "хищник"], named("radio"))
        check("the group named by the question", "Чем оно питается?" in named("group"), named("group"))
        check("buttons named", {"назад", "далее", "начать заново"} <= set(named("button")), named("button"))
        check("detail switch named", named("checkbox") == ["подробный результат"], named("checkbox"))
        check("the answers and the count are links",
              sorted(named("link")) == ["Где обитает животное? — вода", "подходят: 3 из 16"], named("link"))
        live = browser.execute_script("return document.getElementById('listing').getAttribute('aria-live')")
        check("the listing is announced when it changes", live == "polite", live)
        check_quiet(browser, page, "keyboard")

        # A command that is off looks off: back at question 1 as next before an answer.
        load(browser, page)
        looks = browser.execute_script("""return ["back", "next"].map(id => {
          const s = getComputedStyle(document.getElementById(id));
          return [s.color, s.backgroundColor, s.borderColor, s.cursor];});""")
        check("back at question 1 looks as off as next", looks[0] == looks[1], looks)

        # axe-core's rules at a phone's and a desktop's width: at the start,
        # answered, in detail with what does not agree open, at the end.
        axe = load_axe()
        for width in (390, 1366) if axe else ():
            viewport(browser, width, 800)
            load(browser, page)
            for state, steps in (("start", []), ("answered", ["C3", "N", "C2"]), ("detail", ["D", "X"]),
                                 ("end", ["N", "C1", "N", "C4", "N", "C0", "N"])):
                for step in steps:
                    page_step(browser, step)
                found = axe_violations(browser, axe)
                check("axe-core at %d px, %s: no violation" % (width, state), found == [], found)

        # Printed, the page shows the answers and the listing, not the controls.
        load(browser, page)
        for step in ("C3", "N", "C2"):
            page_step(browser, step)
        browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        printed = browser.execute_script("""return ["answers", "listing", "asked", "next"].map(
          id => document.getElementById(id).getClientRects().length > 0);""")
        browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
        check("printed: the answers and the listing, no question or button", printed == [True, True, False, False],
              printed)

        # Without scripts the page is the identification key: from step 1
        # its links lead to every step and, step by step, to every object;
        # a step links back to the one before. The consultation's controls
        # are not on show. With scripts, the key is not.
        check("with scripts, no key", browser.execute_script("return document.getElementById('k1')") is None)
        browser.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        for name in ("sample", "twins", "empty-values"):
            page, _, _, rows = bases[name]
            load(browser, page)
            check("%s without scripts: no controls on show" % name, browser.execute_script(
                "return document.getElementById('app').getClientRects().length") == 0)
            reached, todo, seen = [], ["k1"], set()
            while todo:
                step = todo.pop(0)
                if step in seen:
                    continue
                seen.add(step)
                links = browser.execute_script(
                    "return [...document.querySelectorAll('#' + arguments[0] + ' a')].map(a => a.hash.slice(1))", step)
                reached += browser.execute_script(
                    "return [...document.querySelectorAll('#' + arguments[0] + ' b')].map(b => b.textContent)", step)
                for i, target in enumerate(links):
                    browser.execute_script("location.hash = '#' + arguments[0]", step)
                    click(browser, browser.find_elements(By.CSS_SELECTOR, "#%s a" % step)[i])
                    landed = browser.execute_script("""const t = document.querySelector(":target");
                      const r = t && t.getBoundingClientRect();
                      return t && [t.id, r.top >= -1 && r.top < window.innerHeight];""")
                    check("%s without scripts: the link %d of %s leads to %s" % (name, i, step, target),
                          landed == [target, True], landed)
                    todo.append(target)
            dropped = browser.execute_script("return [...document.querySelectorAll('.key section:not([id]) li')]"
                                             ".map(e => e.textContent)")
            for row in rows:
                object_name = text_of(row[0])
                check("%s without scripts: the key leads to %r or tells why not" % (name, object_name),
                      any(object_name in r for r in reached + dropped), (reached, dropped))
            if name == "sample":
                check("sample without scripts: each object at the end of one way",
                      sorted(reached) == sorted(text_of(r[0]) for r in rows), reached)
            check_quiet(browser, page, "%s without scripts" % name)
        browser.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
        if axe:
            # axe-core needs scripts of its own: it checks the page as a
            # browser without scripts builds it, its scripts taken out.
            with open(bases["sample"][0], encoding="utf-8") as f:
                static = re.sub(r"<script.*?</script>|</?noscript>", "", f.read(), flags=re.S)
            page = os.path.join(root, "without-scripts.html")
            with open(page, "w", encoding="utf-8") as f:
                f.write(static)
            viewport(browser, 390, 800)
            load(browser, page)
            found = axe_violations(browser, axe)
            check("axe-core at 390 px without scripts: no violation", found == [], found)

        if screenshots:
            page = bases["sample"][0]
            os.makedirs(screenshots, exist_ok=True)
            for width in (360, 1280):
                viewport(browser, width, 800)
                load(browser, page)
                for step in "C3 N C2 D".split():
                    page_step(browser, step)
                browser.execute_script("window.scrollTo(0, 0)")
                browser.save_screenshot(os.path.join(screenshots, "web-page-%d.png" % width))
            # On the phone, further down: the objects listed with their pictures.
            viewport(browser, 360, 800)
            browser.execute_script('document.getElementById("result-title").scrollIntoView()')
            browser.save_screenshot(os.path.join(screenshots, "web-page-360-pictures.png"))
    except WebDriverException as error:
        check("browser", False, str(error))
    finally:
        if browser is not None:
            browser.quit()
        shutil.rmtree(root, ignore_errors=True)


main()
finish("web page")
