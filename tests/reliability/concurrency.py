"""Two programs change one base at once: each result is one whole change
after the other, and no change is lost.

    concurrency.py KVIRLON BASE_DRIVER [--rounds N] [--seed S]

Each pair of commands (the command line's imports and export, and the
windows' writes run by BASE_DRIVER) runs at once on a fresh copy of one
base, N rounds, the second started after a small random delay. After each
round:

  - a command that did not finish says why: another program changes the
    base (it waited, then refused), or the file changed since it was read;
  - the base is exactly what the finished commands give one after the
    other, in one order or the other: nothing of a finished change is lost
    and nothing is mixed;
  - an export wrote the table of one whole state of the base;
  - kvirlon --check finds nothing a base in that state does not have (no
    journal, no temporary file).

Then each pair is run once more with the first command stopped between its
read and its write (--wait) while the second runs whole: the first must
then see that the base changed (refuse), or write into the base as it is
now, never over the change it did not read.

Then two editors add an object each at once in a folder that may be written
but not listed (mode 0333, as a shared drop folder: its own lock cannot be
taken, so a lock file in it is): both objects arrive, one after the other.

Last, a program holds the base's lock for longer than the others wait: each
command refuses, says that another program changes the base, and writes
nothing.

Exit status 1 when any round broke a rule.
"""

import argparse
import fcntl
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from base_files import (OBJECTS, QUESTIONS, animal, csv_text, environment, record, records,  # noqa: E402
                        remove_tree, run, state, write_base)

BUSY = "изменяет другая программа"
CHANGED = "изменился"


def texts(data):
    if data is None or len(data) % 606:
        return data
    return tuple(data[at + 1:at + 1 + min(data[at], 100)] for at in range(0, len(data), 101))


class Change:
    """A command that changes the base (or, for an export, reads it)."""

    def __init__(self, name, argv, in_folder=False, export=None, editor=False, writes_what_it_read=()):
        self.name = name
        self.argv = argv            # function of the folder
        self.in_folder = in_folder  # run in the base's folder, as the windows do
        self.export = export        # the file an export writes, or None
        self.editor = editor        # writes records over those it loaded
        # The files it writes from what it read earlier (the table's rows
        # and headers): a change of them since the read must stop it.
        self.writes_what_it_read = writes_what_it_read


def changes(kvirlon, driver, inputs):
    path = lambda name: os.path.join(inputs, name)
    return {
        "append A": Change("append A", lambda d: [kvirlon, "--import-csv", path("a.csv"), d]),
        "append B": Change("append B", lambda d: [kvirlon, "--import-csv", path("b.csv"), d]),
        "replace A with questions": Change(
            "replace A with questions",
            lambda d: [kvirlon, "--import-csv", path("a.csv"), "--replace", "--questions", d]),
        "replace B with questions": Change(
            "replace B with questions",
            lambda d: [kvirlon, "--import-csv", path("b.csv"), "--replace", "--questions", d]),
        # The table goes beside the folder, not into it.
        "export": Change("export", lambda d: [kvirlon, "--export-csv", d + ".csv", d],
                         export=lambda d: d + ".csv"),
        "table save with questions": Change(
            "table save with questions",
            lambda d: [driver, "table-save", path("objects"), path("questions")], in_folder=True,
            writes_what_it_read=(OBJECTS, QUESTIONS)),
        "editor add": Change("editor add", lambda d: [driver, "editor-add", path("object")],
                             in_folder=True, editor=True),
        "editor save questions": Change(
            "editor save questions", lambda d: [driver, "editor-save-questions", path("questions2")],
            in_folder=True, editor=True),
        "table restore": Change("table restore", lambda d: [driver, "restore"], in_folder=True),
    }


# The pairs raced freely; each is also run with the first one stopped
# between its read and its write when it can be (the driver's --wait).
PAIRS = [
    ("append A", "append B"),
    ("replace A with questions", "replace B with questions"),
    ("export", "replace B with questions"),
    ("table save with questions", "append A"),
    ("table save with questions", "editor save questions"),
    ("editor add", "replace A with questions"),
    ("editor add", "append B"),
    ("table restore", "append A"),
]


def make_inputs(inputs):
    questions_a = ["Откуда?", "Размер?", "Окраска?", "Пища?", "Зимой?"]
    questions_b = ["Где обитает?", "Велик ли?", "Цвет?", "Что ест?", "Спит ли?"]
    with open(os.path.join(inputs, "a.csv"), "wb") as f:
        f.write(csv_text(questions_a, [animal("Ёж", 4), animal("Крот", 5)]))
    with open(os.path.join(inputs, "b.csv"), "wb") as f:
        f.write(csv_text(questions_b, [animal("Лось", 6), animal("Рысь", 7), animal("Бобр", 8)]))
    with open(os.path.join(inputs, "objects"), "wb") as f:
        f.write(records([animal("Норка", 9), animal("Соболь", 10)]))
    with open(os.path.join(inputs, "questions"), "wb") as f:
        f.write(record(["Таблица", *questions_a]))
    with open(os.path.join(inputs, "questions2"), "wb") as f:
        f.write(record(["Редактор", *questions_b]))
    with open(os.path.join(inputs, "object"), "wb") as f:
        f.write(record(animal("Белка", 11)))


class Bench:
    def __init__(self, kvirlon, root, all_changes):
        self.kvirlon, self.root, self.changes = kvirlon, root, all_changes
        self.after_cache, self.check_cache = {}, {}
        # How long each command takes alone: the other starts within that.
        self.duration = {}
        # How often one program met the other: refusals by their reason.
        self.refusals = {"busy": 0, "changed": 0}
        # Rounds where both finished, by the order their changes took (for
        # an export: whether it saw the base before or after the change).
        self.orders = [0, 0]
        self.failures = 0

    def folder_with(self, files):
        folder = tempfile.mkdtemp(prefix="base-", dir=self.root)
        for name, data in files.items():
            if data is not None:
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(data)
        return folder

    @staticmethod
    def discard(folder):
        """The folder and the table an export wrote beside it."""
        remove_tree(folder)
        if os.path.lexists(folder + ".csv"):
            os.unlink(folder + ".csv")

    def cwd(self, change, folder):
        return folder if change.in_folder else self.root

    def after(self, change, files):
        """The base `change` alone makes of `files`, and what an export of it
        writes."""
        key = (change.name, tuple(sorted(files.items())))
        if key not in self.after_cache:
            folder = self.folder_with(files)
            began = time.monotonic()
            status, _, err = run(change.argv(folder), cwd=self.cwd(change, folder))
            self.duration.setdefault(change.name, time.monotonic() - began)
            if status != 0:
                raise RuntimeError("%s alone failed (%d): %s" % (change.name, status, err))
            exported = None
            if change.export:
                with open(change.export(folder), "rb") as f:
                    exported = f.read()
            self.after_cache[key] = (state(folder)[0], exported)
            self.discard(folder)
        return self.after_cache[key]

    def check_of(self, files):
        key = tuple(sorted(files.items()))
        if key not in self.check_cache:
            folder = self.folder_with(files)
            self.check_cache[key] = run([self.kvirlon, "--check", folder])[:2]
            self.discard(folder)
        return self.check_cache[key]

    def outcomes(self, first, second, done_first, done_second, old):
        """The states the finished commands may leave, one after the other
        in either order (an export changes nothing)."""
        if done_first and done_second:
            orders = [(first, second), (second, first)]
        elif done_first:
            orders = [(first,)]
        elif done_second:
            orders = [(second,)]
        else:
            orders = [()]
        out = []
        for order in orders:
            files = old
            for change in order:
                if not change.export:
                    files = self.after(change, files)[0]
            out.append(files)
        return out

    def judge(self, label, first, second, results, folder, old):
        """One round's rules; returns the broken ones."""
        problems = []
        done = []
        for change, (status, err) in zip((first, second), results):
            if status == 0:
                done.append(True)
            elif status == 2 and (BUSY in err or CHANGED in err):
                done.append(False)
                self.refusals["busy" if BUSY in err else "changed"] += 1
            else:
                problems.append("%s: status %d: %s" % (change.name, status, err.strip()[:300]))
                done.append(False)
        if not any(done) and not problems:
            problems.append("neither finished")
        files, others = state(folder)
        exported = {}
        for change, finished in zip((first, second), done):
            if change.export and finished:
                with open(change.export(folder), "rb") as f:
                    exported[change.name] = f.read()
        editor = first.editor or second.editor
        same = (lambda a, b: {n: texts(v) for n, v in a.items()} == {n: texts(v) for n, v in b.items()}) \
            if editor else (lambda a, b: a == b)
        allowed = self.outcomes(first, second, *done, old)
        matched = [i for i, want in enumerate(allowed) if same(files, want)]
        if all(done) and len(matched) == 1:
            self.orders[matched[0]] += 1
        if not matched:
            problems.append("the base is no order of the finished changes (statuses %s)" %
                            [r[0] for r in results])
        for name, data in exported.items():
            # Read at any moment: the state before, between or after.
            states = [old] + [self.after(c, old)[0] for c in (first, second) if not c.export]
            seen = [i for i, s in enumerate(states) if data == self.after(self.changes[name], s)[1]]
            if not seen:
                problems.append("%s wrote a table of no whole state of the base" % name)
            elif len(seen) == 1:
                self.orders[seen[0]] += 1
        if others:
            problems.append("left %r" % others)
        check = run([self.kvirlon, "--check", folder])[:2]
        if check != self.check_of(files):
            problems.append("--check says %r" % (check,))
        for problem in problems:
            print("  FAILED %s: %s" % (label, problem), flush=True)
        self.failures += bool(problems)
        return problems

    def start(self, change, folder, wait=False):
        argv = change.argv(folder)
        if wait:
            argv = [argv[0], "--wait", *argv[1:]]
        return subprocess.Popen(argv, cwd=self.cwd(change, folder), env=environment(),
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def race(self, first, second, rng):
        folder = self.folder_with(self.old)
        try:
            # Either may start first; the other follows while the first is
            # still at work (a program that starts slowly, as one with
            # windows does, has the longer head start).
            lead_first = rng.random() < 0.5
            for change in (first, second):
                self.after(change, self.old)
            early = self.start(first if lead_first else second, folder)
            time.sleep(rng.random() * max(self.duration[first.name], self.duration[second.name]))
            late = self.start(second if lead_first else first, folder)
            a, b = (early, late) if lead_first else (late, early)
            results = []
            for p in (a, b):
                _, err = p.communicate(timeout=120)
                results.append((p.returncode, err.decode("utf-8", "replace")))
            return self.judge("%s beside %s" % (first.name, second.name), first, second, results, folder,
                              self.old)
        finally:
            self.discard(folder)

    def between(self, first, second):
        """`second` runs whole between `first`'s read and its write."""
        folder = self.folder_with(self.old)
        try:
            a = self.start(first, folder, wait=True)
            line = a.stdout.readline()
            if line.strip() != b"read":
                a.kill()
                a.communicate()
                print("  FAILED %s: did not stop after its read" % first.name, flush=True)
                self.failures += 1
                return ["no stop"]
            status, _, err = run(second.argv(folder), cwd=self.cwd(second, folder))
            _, first_err = a.communicate(b"\n", timeout=120)
            results = [(a.returncode, first_err.decode("utf-8", "replace")), (status, err)]
            label = "%s around %s" % (first.name, second.name)
            problems = self.judge(label, first, second, results, folder, self.old)
            # A file it writes from its read changed meanwhile: it must see
            # that and refuse, not write over a change it never read.
            moved = [n for n in first.writes_what_it_read if self.after(second, self.old)[0][n] != self.old[n]]
            if not problems and moved and a.returncode == 0:
                print("  FAILED %s: wrote over %s changed since its read" % (label, ", ".join(moved)), flush=True)
                self.failures += 1
                problems = ["lost update"]
            # Whatever it did, it did after the second.
            if not problems and a.returncode == 0:
                want, _ = self.after(first, self.after(second, self.old)[0])
                files = state(folder)[0]
                same = (lambda x, y: {n: texts(v) for n, v in x.items()} == {n: texts(v) for n, v in y.items()})
                if not same(files, want):
                    print("  FAILED %s: finished, but not after the change between" % label, flush=True)
                    self.failures += 1
                    problems = ["order"]
            return problems
        finally:
            self.discard(folder)


LOCK_FILE = ".kvirlon-lock"


def unlisted_folder(bench, rounds, rng):
    """Two adds at once in a folder that cannot be listed; as root, run
    without root's override of file permissions."""
    change = bench.changes["editor add"]
    prefix = []
    if os.geteuid() == 0:
        if not shutil.which("setpriv"):
            print("unlisted folder: no setpriv to run without root's override; skipped", flush=True)
            return
        prefix = ["setpriv", "--bounding-set=-dac_override,-dac_read_search,-fowner"]
    one, _ = bench.after(change, bench.old)
    both, _ = bench.after(change, one)
    began, broken, done_both = time.monotonic(), 0, 0
    for _ in range(rounds):
        folder = bench.folder_with(bench.old)
        try:
            os.chmod(folder, 0o333)
            procs = []
            for i in range(2):
                procs.append(subprocess.Popen(prefix + change.argv(folder), cwd=folder, env=environment(),
                                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                              stderr=subprocess.PIPE))
                if i == 0:
                    time.sleep(rng.random() * bench.duration.get(change.name, 0.02))
            results = []
            for p in procs:
                _, err = p.communicate(timeout=120)
                results.append((p.returncode, err.decode("utf-8", "replace")))
            os.chmod(folder, 0o755)
            files, others = state(folder)
            problems = [("status %d: %s" % r)[:300] for r in results if r[0] != 0 and not (r[0] == 2 and BUSY in r[1])]
            done = sum(r[0] == 0 for r in results)
            want = {0: bench.old, 1: one, 2: both}[done]
            if {n: texts(v) for n, v in files.items()} != {n: texts(v) for n, v in want.items()}:
                problems.append("%d adds finished, but the base holds another number of objects" % done)
            if set(others) - {LOCK_FILE}:
                problems.append("left %r" % others)
            done_both += done == 2
            for problem in problems:
                print("  FAILED two adds in a folder that cannot be listed: %s" % problem, flush=True)
            broken += bool(problems)
        finally:
            os.chmod(folder, 0o755)
            bench.discard(folder)
    bench.failures += broken
    print("%-26s in a folder that cannot be listed: %d rounds (both added %d), %d broke a rule (%.0f s)" % (
        "editor add beside editor add", rounds, done_both, broken, time.monotonic() - began), flush=True)


HELD_OUT = ["append A", "export", "table save with questions", "editor add", "editor save questions"]


def held_out(bench):
    """Each command meets a base another program keeps locked."""
    broken = 0
    for name in HELD_OUT:
        change = bench.changes[name]
        folder = bench.folder_with(bench.old)
        lock = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
        try:
            fcntl.flock(lock, fcntl.LOCK_EX)
            status, _, err = run(change.argv(folder), cwd=bench.cwd(change, folder))
            problems = []
            if status != 2 or BUSY not in err:
                problems.append("status %d: %s" % (status, err.strip()[:300]))
            files, others = state(folder)
            if files != bench.old or others or change.export and os.path.lexists(change.export(folder)):
                problems.append("wrote %r" % others)
            for problem in problems:
                print("  FAILED %s while another program holds the base: %s" % (name, problem), flush=True)
            broken += bool(problems)
        finally:
            os.close(lock)
            bench.discard(folder)
    bench.failures += broken
    print("%d commands while another program holds the base: %d broke a rule" % (len(HELD_OUT), broken),
          flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kvirlon")
    parser.add_argument("driver")
    parser.add_argument("--rounds", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    options = parser.parse_args()
    kvirlon, driver = os.path.abspath(options.kvirlon), os.path.abspath(options.driver)
    rng = random.Random(options.seed)
    root = tempfile.mkdtemp(prefix="kvirlon-concurrency-")
    started = time.monotonic()
    rounds = 0
    try:
        inputs = os.path.join(root, "inputs")
        os.mkdir(inputs)
        make_inputs(inputs)
        all_changes = changes(kvirlon, driver, inputs)
        bench = Bench(kvirlon, root, all_changes)
        folder = tempfile.mkdtemp(dir=root)
        write_base(folder)
        bench.old = state(folder)[0]
        remove_tree(folder)
        for first_name, second_name in PAIRS:
            first, second = all_changes[first_name], all_changes[second_name]
            began, broken = time.monotonic(), 0
            bench.refusals = {"busy": 0, "changed": 0}
            bench.orders = [0, 0]
            for _ in range(options.rounds):
                broken += bool(bench.race(first, second, rng))
                rounds += 1
            forced = ""
            if first.in_folder:
                forced = ", stopped between its read and write: %s" % (
                    "broke a rule" if bench.between(first, second) else "fine")
            met = bench.refusals
            print("%-26s beside %-25s %d rounds (in order %d:%d; refused %d busy, %d changed), "
                  "%d broke a rule%s (%.0f s)" % (
                      first_name, second_name, options.rounds, *bench.orders, met["busy"], met["changed"],
                      broken, forced, time.monotonic() - began), flush=True)
        unlisted_folder(bench, options.rounds, rng)
        held_out(bench)
        failures = bench.failures
    finally:
        remove_tree(root)
    print("concurrency: %d rounds, %d broke a rule, %.0f s" % (rounds, failures, time.monotonic() - started),
          flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
