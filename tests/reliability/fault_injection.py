"""Every change of a base is whole, whatever system call fails or wherever the
program is killed.

    fault_injection.py KVIRLON BASE_DRIVER [--full] [--only TEXT] [--jobs N]

Each command that changes a base (the command line's imports, and the
windows' writes run by BASE_DRIVER) is first traced once to number its
system calls. Then it runs again and again under strace, each time with one
fault: system call number N fails with EIO or ENOSPC, fails with EIO from N
on (a disk that has gone bad), or the program is killed by SIGKILL as it
makes call N. After each run:

  - the exit status is a documented one and says what happened: 0 and the
    new base; 2 and the old base, untouched; 3 and the change made, or left
    in the journal for the next open; killed: anything;
  - the message on standard error agrees with the status;
  - then the next open (kvirlon --check, which finishes or removes what an
    interrupted change left) leaves exactly the old base or exactly the new
    one (both files and the backup, byte for byte), no journal and no
    temporary file, and finds nothing to report.

Then the recovery sweep: each state a change of both files leaves when it is
killed after its commit point (the journal in place, none, some or all of
its renames done) is opened by each reader (the exports to CSV, the web
page, the key and PDF, and the windows' reading run by BASE_DRIVER) with a
failure (EIO) at its calls that touch the folder (the exports, which read
the base alike, share each state's calls between them; with --full each
meets every call): the reader shows
exactly the base before the change or the base after it, or refuses with
status 2 and says why, never a mix; and the next open finishes the change.

By default only the calls that touch the base's folder (a base file, a
temporary file beside it, the folder itself) are hit, every one of them;
--full hits every file call from the program's first look at the folder on
(the table it reads, the converter it loads, its messages) with every fault. Exit status 1 when any run broke
a rule, each broken rule printed with the strace options that repeat it;
77 when strace cannot trace programs here.
"""

import argparse
import codecs
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from base_files import (BACKUP, JOURNAL, OBJECTS, OLD_QUESTIONS, QUESTIONS, animal, csv_text,  # noqa: E402
                        record, records, remove_tree, run, state, write_base)

# The system calls of files and folders the program makes; memory and
# process calls are not its business here.
FILE_CALLS = ("openat", "open", "creat", "read", "pread64", "write", "pwrite64", "fsync", "fdatasync",
              "close", "rename", "renameat", "renameat2", "link", "linkat", "unlink", "unlinkat", "fchmod",
              "flock", "mkdir", "mkdirat", "newfstatat", "statx", "fstat", "lstat", "stat", "faccessat",
              "faccessat2", "access", "getdents64", "ftruncate", "lseek", "chdir", "getcwd", "readlink",
              "readlinkat")
# Calls that can change a file or a folder: a kill just before each is a
# kill between any two steps of a change.
CHANGING = {"openat", "open", "creat", "write", "pwrite64", "fsync", "fdatasync", "rename", "renameat",
            "renameat2", "link", "linkat", "unlink", "unlinkat", "fchmod", "flock", "mkdir", "mkdirat",
            "ftruncate", "close"}
# Calls that can meet a full disk.
FILLING = {"openat", "open", "creat", "write", "pwrite64", "fsync", "fdatasync", "rename", "renameat",
           "renameat2", "link", "linkat", "mkdir", "mkdirat", "ftruncate"}
# A disk gone bad from call N on, in the sample: the calls that finish a change.
PERSISTENT_SAMPLE = {"rename", "renameat2", "link", "unlink", "fsync"}

LINE = re.compile(r"^(\d+)\s+(\w+)\((.*)\)\s+=\s+(-?\d+|\?)")


class Command:
    def __init__(self, name, argv, extra_states=(), not_done=("old",), texts_only=False, in_folder=False,
                 setup=write_base):
        self.name = name
        self.argv = argv                  # function of the folder
        self.setup = setup                # lays the old base down in the folder
        # Run in the base's folder (the windows' way) rather than beside it
        # with the folder named on the command line.
        self.in_folder = in_folder
        self.extra_states = extra_states  # (label, function of old, new -> files)
        self.not_done = not_done          # the states a run that did not finish may leave
        # The editor writes a record over the one it loaded: the bytes after
        # each text are whatever that load left, so only the texts count.
        self.texts_only = texts_only


def commands(kvirlon, driver, inputs):
    """The commands, each given the folder of its base."""
    path = lambda name: os.path.join(inputs, name)
    return [
        Command("import replacing, with questions",
                lambda d: [kvirlon, "--import-csv", path("new.csv"), "--replace", "--questions", d]),
        Command("import appending", lambda d: [kvirlon, "--import-csv", path("more.csv"), d]),
        Command("import into an empty folder",
                lambda d: [kvirlon, "--import-csv", path("new.csv"), "--questions", d], setup=lambda d: None),
        Command("import replacing", lambda d: [kvirlon, "--import-csv", path("new.csv"), "--replace", d]),
        Command("table save with questions", lambda d: [driver, "table-save", path("objects"), path("questions")],
                in_folder=True),
        Command("table save", lambda d: [driver, "table-save", path("objects")], in_folder=True),
        Command("table restore", lambda d: [driver, "restore"], in_folder=True),
        Command("editor save questions", lambda d: [driver, "editor-save-questions", path("questions")],
                texts_only=True, in_folder=True),
        Command("editor add", lambda d: [driver, "editor-add", path("object")], texts_only=True,
                in_folder=True),
        # The editor's clear is two steps with the user's answer between
        # them: a base cleared and not made anew is its own state, left
        # when the second step fails.
        Command("editor clear", lambda d: [driver, "editor-clear"],
                extra_states=(("cleared, not made anew",
                               lambda old, new: {OBJECTS: None, QUESTIONS: old[QUESTIONS],
                                                 BACKUP: old[OBJECTS]}),),
                not_done=("old", "cleared, not made anew"), in_folder=True),
    ]


def make_inputs(inputs):
    new_questions = ["Откуда?", "Размер?", "Окраска?", "Пища?", "Зимой?"]
    new_rows = [animal("Ёж", 4), animal("Крот", 5), animal("Лось", 6), animal("Рысь", 7)]
    with open(os.path.join(inputs, "new.csv"), "wb") as f:
        f.write(csv_text(new_questions, new_rows))
    with open(os.path.join(inputs, "more.csv"), "wb") as f:
        f.write(csv_text(OLD_QUESTIONS[1:], [animal("Барсук", 8), animal("Выдра", 9)]))
    with open(os.path.join(inputs, "objects"), "wb") as f:
        f.write(records(new_rows[:3]))
    with open(os.path.join(inputs, "questions"), "wb") as f:
        f.write(record(["Лесные звери", *new_questions]))
    with open(os.path.join(inputs, "object"), "wb") as f:
        f.write(record(animal("Белка", 10)))


def decode(text):
    return codecs.escape_decode(text.encode("latin-1"))[0].decode("utf-8", "replace")


class Call:
    def __init__(self, name, n, touches, changing, to_stderr):
        self.name, self.n = name, n
        self.touches = touches      # a base file, or the folder itself
        self.changing = changing
        self.to_stderr = to_stderr  # a write of the program's message


def number_calls(argv, folder, cwd, log):
    """Runs the command once under strace and numbers each file call of its
    first process as strace's injection counts them (per call name). Returns
    the calls in the order made, from the first that touches the folder."""
    status, _, err = run(["strace", "-f", "-qq", "-y", "-o", log, "-e", "trace=" + ",".join(FILE_CALLS) +
                          ",exit_group", *argv], cwd=cwd)
    if status != 0:
        raise RuntimeError("the traced run failed (%d): %s" % (status, err))
    calls, counts, first_pid = [], {}, None
    under = lambda p: p == folder or os.path.dirname(p) == folder
    with open(log, encoding="latin-1") as f:
        for raw in f:
            m = LINE.match(raw)
            if not m:
                continue
            pid, name, args = m.group(1), m.group(2), decode(m.group(3))
            first_pid = first_pid or pid
            if pid != first_pid:
                continue
            counts[name] = counts.get(name, 0) + 1
            fd = re.match(r"(?:AT_FDCWD|\d+)<([^>]*)>", args)
            text = re.search(r'"((?:[^"\\]|\\.)*)"', args)
            if text and not text.group(1).startswith("/"):
                touches = under(fd.group(1) if fd else cwd)
            elif text:
                touches = under(text.group(1))
            else:
                touches = bool(fd) and under(fd.group(1))
            if name == "chdir" and m.group(4) == "0" and text:
                cwd = os.path.normpath(os.path.join(cwd, text.group(1)))
            changing = name in CHANGING and not (name in ("openat", "open") and "O_CREAT" not in args
                                                 and "O_WRONLY" not in args and "O_RDWR" not in args
                                                 and "O_DIRECTORY" not in args)
            calls.append(Call(name, counts[name], touches, changing, name == "write" and args.startswith("2<")))
    start = next((i for i, c in enumerate(calls) if c.touches), len(calls))
    return calls[start:]


def plan_runs(calls, full):
    """(call, n, fault) for each run: fault is EIO, ENOSPC, EIO+ (from n
    on) or SIGKILL."""
    runs = []
    for call in calls:
        name, n = call.name, call.n
        if not (full or call.touches) or name == "exit_group":
            continue
        runs.append((name, n, "EIO"))
        if name in FILLING:
            runs.append((name, n, "ENOSPC"))
        if full or name in PERSISTENT_SAMPLE:
            runs.append((name, n, "EIO+"))
        if call.changing or full:
            runs.append((name, n, "SIGKILL"))
    # The very end: killed as it exits.
    runs.append(("exit_group", 1, "SIGKILL"))
    return runs


def strace_options(name, n, fault):
    # A seccomp filter stops the program at the traced calls only, which is
    # faster; strace 6.1 delivers no injected signal through one, though.
    fast = [] if fault == "SIGKILL" else ["--seccomp-bpf"]
    if fault == "SIGKILL":
        inject = "%s:signal=SIGKILL:when=%d" % (name, n)
    elif fault == "EIO+":
        inject = "%s:error=EIO:when=%d+" % (name, n)
    else:
        inject = "%s:error=%s:when=%d" % (name, fault, n)
    return ["-f", "-qq", *fast, "-o", "/dev/null", "-e", "trace=" + name, "-e", "inject=" + inject]


def texts(data):
    """A file of records as the texts it holds."""
    if data is None or len(data) % 606:
        return data
    return tuple(data[at + 1:at + 1 + min(data[at], 100)] for at in range(0, len(data), 101))


def messages_agree(command, status, err):
    """The standard error of a run says what its status says."""
    driver = "base_driver" in command.argv("")[0]
    if "AddressSanitizer" in err or "runtime error:" in err or "terminate called" in err:
        return False
    if status == 0 and driver:
        return "не сделано" not in err and "не подтверждено" not in err
    if status == 0:
        return "импортировано объектов" in err and not any(
            w in err for w in ("не записан", "записано, но", "не до конца", "ничего не записано"))
    if status == 2:
        return any(w in err for w in ("не записан", "не прочитан", "не сделано", "ничего не записано",
                                      "запись не удалась", "I/O error", "недоступна"))
    if status == 3:
        return any(w in err for w in ("записано, но", "не до конца", "не подтверждено"))
    return False


# The change whose interrupted states the recovery sweep opens: it replaces
# both files and the backup.
RECOVERY_SOURCE = "import replacing, with questions"


def snapshot(folder):
    """Every file of the folder with its time: a state to lay down again."""
    out = {}
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            out[name] = (f.read(), os.stat(path).st_mtime_ns)
    return out


def snapshot_key(snap):
    """What tells two interrupted states apart: the files and which of the
    journal's renames are still to come, whatever the temporary names."""
    norm = lambda text: re.sub(rb"\.tmp-\d+-\d+-\d+", b".tmp", text)
    key = []
    for name, (data, _) in snap.items():
        if name == JOURNAL:
            data = b"\n".join(line for line in data.split(b"\n") if b"-was=" not in line and b"-new=" not in line)
        key.append((norm(name.encode()), norm(data)))
    return tuple(sorted(key))


def lay_down(snap, folder):
    for name, (data, mtime) in snap.items():
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(data)
        os.utime(path, ns=(mtime, mtime))


class Sweep:
    def __init__(self, command, kvirlon, root):
        self.command, self.kvirlon, self.root = command, kvirlon, root
        # States a kill after the commit point left, by snapshot_key.
        self.interrupted = {}

    def cwd(self, folder):
        return folder if self.command.in_folder else self.root

    def fresh_folder(self, label):
        folder = tempfile.mkdtemp(prefix=label + "-", dir=self.root)
        self.command.setup(folder)
        return folder

    def check_clean(self, folder):
        """The next open: kvirlon --check recovers first, then checks."""
        return run([self.kvirlon, "--check", folder])

    def prepare(self):
        """The old and the new base, and what --check says of each."""
        folder = self.fresh_folder("reference")
        self.old, _ = state(folder)
        status, _, err = run(self.command.argv(folder), cwd=self.cwd(folder))
        if status != 0:
            raise RuntimeError("%s: the clean run failed (%d): %s" % (self.command.name, status, err))
        self.new, others = state(folder)
        if others:
            raise RuntimeError("%s: the clean run left %r" % (self.command.name, others))
        self.states = {"old": self.old, "new": self.new}
        for label, make in self.command.extra_states:
            self.states[label] = make(self.old, self.new)
        remove_tree(folder)
        self.checks = {}
        for label, files in self.states.items():
            folder = tempfile.mkdtemp(prefix="check-", dir=self.root)
            for name, data in files.items():
                if data is not None:
                    with open(os.path.join(folder, name), "wb") as f:
                        f.write(data)
            self.checks[label] = self.check_clean(folder)[:2]
            remove_tree(folder)
        folder = self.fresh_folder("count")
        calls = number_calls(self.command.argv(folder), folder, self.cwd(folder),
                             os.path.join(self.root, "count.log"))
        remove_tree(folder)
        # The runs whose fault takes the program's own message away.
        self.mute = {(c.name, c.n) for c in calls if c.to_stderr}
        return calls

    def which(self, files):
        same = (lambda a, b: {n: texts(d) for n, d in a.items()} == {n: texts(d) for n, d in b.items()}) \
            if self.command.texts_only else (lambda a, b: a == b)
        return next((label for label, want in self.states.items() if same(want, files)), None)

    def one(self, name, n, fault):
        folder = self.fresh_folder("run")
        try:
            status, _, err = run(["strace", *strace_options(name, n, fault), *self.command.argv(folder)],
                                 cwd=self.cwd(folder))
            after, others = state(folder)
            was = self.which(after)
            problems = []
            killed = status == -9 or status == 137
            if killed and JOURNAL in others and self.command.name == RECOVERY_SOURCE:
                snap = snapshot(folder)
                self.interrupted.setdefault(snapshot_key(snap), snap)
            if fault == "SIGKILL" and not killed:
                problems.append("the program was not killed at that call (status %d)" % status)
            # A message that could not be written: every write fails from
            # call n on, or the one that fails is the message's.
            mute = name == "write" and fault == "EIO+" or (name, n) in self.mute
            if not killed and not mute and not messages_agree(self.command, status, err):
                problems.append("status %d with this message" % status)
            if status == 0 and was != "new":
                problems.append("done, but the base is %s" % (was or "a mix"))
            if status == 2 and was not in self.command.not_done:
                problems.append("not done, but the base is %s" % (was or "a mix"))
            if status == 3 and was != "new" and JOURNAL not in others:
                problems.append("unconfirmed, the base is %s and no journal finishes it" % (was or "a mix"))
            # A change left to the journal, not in place yet, is told as
            # such: the next open finishes it.
            driver = "base_driver" in self.command.argv("")[0]
            if status == 3 and not driver and not mute and was != "new" and "следующее открытие" not in err:
                problems.append("the base is not the new one yet, and the message does not say that the "
                                "next open finishes the change")
            if status in (0, 2) and others and fault != "EIO+":
                problems.append("left %r" % others)
            check_status, check_out, check_err = self.check_clean(folder)
            recovered, left = state(folder)
            now = self.which(recovered)
            if now is None:
                problems.append("after the next open the base is a mix")
            elif status in (0, 3) and now != "new" or status == 2 and now not in self.command.not_done:
                problems.append("status %d, yet after the next open the base is %s" % (status, now))
            elif (check_status, check_out) != self.checks[now]:
                problems.append("the next open's check says %d %r" % (check_status, check_out + check_err))
            if left:
                problems.append("after the next open %r are left" % left)
            return problems, status, err
        finally:
            remove_tree(folder)


class Reader:
    """A program that opens the base to read it: its argv (of the folder and a
    place for its output file), run in the folder or beside it, and what it
    showed (standard output, or the text of the PDF it wrote)."""

    def __init__(self, name, argv, in_folder=False, pdf=None, share=None):
        self.name, self.argv, self.in_folder, self.pdf = name, argv, in_folder, pdf
        # The exports read the base one way: (n, k) makes this one meet every
        # k-th call from its n-th, the others the calls between (all of
        # them with --full).
        self.share = share

    def shown(self, out, folder):
        if not self.pdf:
            return out
        path = self.pdf(folder)
        if not os.path.exists(path):
            return None
        if not shutil.which("pdftotext"):
            return "a PDF"
        return subprocess.run(["pdftotext", path, "-"], capture_output=True, text=True).stdout


def readers(kvirlon, driver):
    return [
        Reader("export to CSV", lambda d: [kvirlon, "--export-csv", "-", d], share=(0, 4)),
        Reader("export of the page", lambda d: [kvirlon, "--export-html", "-", d], share=(1, 4)),
        Reader("export of the key", lambda d: [kvirlon, "--export-key", "-", d], share=(2, 4)),
        Reader("export to PDF", lambda d: [kvirlon, "--export-pdf", d + ".pdf", d], pdf=lambda d: d + ".pdf",
               share=(3, 4)),
        Reader("the windows' reading", lambda d: [driver, "consult"], in_folder=True),
    ]


class RecoverySweep:
    def __init__(self, source, kvirlon, driver, root, full):
        self.source, self.kvirlon, self.root, self.full = source, kvirlon, root, full
        self.readers = readers(kvirlon, driver)

    def folder_of(self, files_or_snap, label):
        folder = tempfile.mkdtemp(prefix=label + "-", dir=self.root)
        if isinstance(next(iter(files_or_snap.values()), None), tuple):
            lay_down(files_or_snap, folder)
        else:
            for name, data in files_or_snap.items():
                if data is not None:
                    with open(os.path.join(folder, name), "wb") as f:
                        f.write(data)
        return folder

    def discard(self, folder):
        remove_tree(folder)
        if os.path.lexists(folder + ".pdf"):
            os.unlink(folder + ".pdf")

    def reference(self, reader, files):
        folder = self.folder_of(files, "reference")
        try:
            status, out, err = run(reader.argv(folder), cwd=folder if reader.in_folder else self.root)
            if status != 0:
                raise RuntimeError("%s of a clean base failed (%d): %s" % (reader.name, status, err))
            return reader.shown(out, folder)
        finally:
            self.discard(folder)

    def one(self, reader, snap, name, n, wants):
        folder = self.folder_of(snap, "read")
        try:
            status, out, err = run(["strace", *strace_options(name, n, "EIO"), *reader.argv(folder)],
                                   cwd=folder if reader.in_folder else self.root)
            problems = []
            if status == 0:
                shown = reader.shown(out, folder)
                if shown not in wants.values():
                    problems.append("status 0, but what it showed is neither the base before the change nor "
                                    "after it")
            elif status == 2:
                if not err.strip() and (name, n) not in self.mute:
                    problems.append("status 2 without a word")
            else:
                problems.append("status %d" % status)
            if "AddressSanitizer" in err or "runtime error:" in err or "terminate called" in err:
                problems.append("the program broke")
            # Left as one of the states a kill leaves (whose next open the
            # sweep above checked), or finished; else the next open must
            # finish it.
            files, left = state(folder)
            if snapshot_key(snapshot(folder)) not in self.source.interrupted and (files != self.source.new or left):
                run([self.kvirlon, "--check", folder])
                after, left = state(folder)
                if after != self.source.new or left:
                    problems.append("after the next open the base is not the new one (%r left)" % left)
            return problems, status, err
        finally:
            self.discard(folder)

    def sweep(self, jobs):
        """Runs every reader on every interrupted state; returns (runs, broken)."""
        total, broken = 0, 0
        states = list(self.source.interrupted.values())
        for reader in self.readers:
            began = time.monotonic()
            wants = {label: self.reference(reader, files) for label, files in
                     (("before", self.source.old), ("after", self.source.new))}
            plan = []
            for snap in states:
                folder = self.folder_of(snap, "count")
                calls = number_calls(reader.argv(folder), folder, folder if reader.in_folder else self.root,
                                     os.path.join(self.root, "count.log"))
                self.discard(folder)
                self.mute = getattr(self, "mute", set()) | {(c.name, c.n) for c in calls if c.to_stderr}
                touching = [c for c in calls if c.touches and c.name != "exit_group"]
                if reader.share and not self.full:
                    touching = touching[reader.share[0]::reader.share[1]]
                plan += [(snap, c.name, c.n) for c in touching]
            with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
                results = list(pool.map(lambda r: (r, self.one(reader, r[0], r[1], r[2], wants)), plan))
            failed = [(r, p, s, e) for r, (p, s, e) in results if p]
            statuses = {}
            for _, (_, s, _) in results:
                statuses[s] = statuses.get(s, 0) + 1
            print("recovery: %-26s %d states, %4d runs, %3d broke a rule, exit statuses %s (%.0f s)" % (
                reader.name, len(states), len(plan), len(failed),
                " ".join("%d:%d" % kv for kv in sorted(statuses.items())), time.monotonic() - began), flush=True)
            for (snap, name, n), problems, status, err in failed:
                print("  FAILED recovery, %s: strace %s: %s; stderr %r" % (
                    reader.name, " ".join(strace_options(name, n, "EIO")[-3:]), "; ".join(problems),
                    err.strip()[:300]), flush=True)
            total += len(plan)
            broken += len(failed)
        return total, broken


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kvirlon")
    parser.add_argument("driver")
    parser.add_argument("--full", action="store_true", help="every file call after start-up, every fault")
    parser.add_argument("--only", default="", help="only the commands whose name holds this text")
    parser.add_argument("--jobs", type=int, default=2)
    options = parser.parse_args()
    kvirlon, driver = os.path.abspath(options.kvirlon), os.path.abspath(options.driver)
    # strace must be able to trace and inject here (ptrace allowed), and
    # its kill must kill.
    try:
        usable = run(["strace", *strace_options("openat", 65535, "EIO"), "true"])[0] == 0 and \
            run(["strace", *strace_options("exit_group", 1, "SIGKILL"), "true"])[0] in (-9, 137)
    except FileNotFoundError:
        usable = False
    if not usable:
        print("fault injection: strace cannot trace programs here; skipped")
        return 77

    root = tempfile.mkdtemp(prefix="kvirlon-faults-")
    started = time.monotonic()
    total_runs, total_failures = 0, 0
    recovery = None
    try:
        inputs = os.path.join(root, "inputs")
        os.mkdir(inputs)
        make_inputs(inputs)
        for command in commands(kvirlon, driver, inputs):
            if options.only not in command.name:
                continue
            sweep = Sweep(command, kvirlon, root)
            calls = sweep.prepare()
            plan = plan_runs(calls, options.full)
            began = time.monotonic()
            with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
                results = list(pool.map(lambda r: (r, sweep.one(*r)), plan))
            failed = [(r, p, s, e) for r, (p, s, e) in results if p]
            statuses = {}
            for _, (_, s, _) in results:
                statuses[s] = statuses.get(s, 0) + 1
            print("%-34s %4d calls, %4d runs, %3d broke a rule, exit statuses %s (%.0f s)" % (
                command.name, len(calls), len(plan), len(failed),
                " ".join("%d:%d" % kv for kv in sorted(statuses.items())), time.monotonic() - began),
                flush=True)
            for (name, n, fault), problems, status, err in failed:
                print("  FAILED %s: strace %s: %s; stderr %r" % (
                    command.name, " ".join(strace_options(name, n, fault)[-3:]), "; ".join(problems),
                    err.strip()[:300]), flush=True)
            total_runs += len(plan)
            total_failures += len(failed)
            if command.name == RECOVERY_SOURCE:
                recovery = RecoverySweep(sweep, kvirlon, driver, root, options.full)
        if recovery:
            if len(recovery.source.interrupted) < 3:
                print("  FAILED recovery: the kills after the commit point left only %d states"
                      % len(recovery.source.interrupted), flush=True)
                total_failures += 1
            runs, broken = recovery.sweep(options.jobs)
            total_runs += runs
            total_failures += broken
    finally:
        remove_tree(root)
    print("fault injection: %d runs, %d broke a rule, %.0f s" % (total_runs, total_failures,
                                                                time.monotonic() - started), flush=True)
    return 1 if total_failures else 0


if __name__ == "__main__":
    sys.exit(main())
