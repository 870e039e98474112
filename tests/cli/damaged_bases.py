"""The command-line modes on bases that are not simply there to change: one a
user may only read (a read-only folder or medium, the installed sample), one
copied or mounted again with a change cut short in it, one received from
someone else with links, FIFOs or endless files in it, and inputs far larger
than a table can be. Called by cli_test.py with its helpers.

Read-only cases run the program as an ordinary user: as root (which file
permissions do not stop) the program runs as "nobody", or under a read-only
bind mount in a mount namespace of its own; where neither is possible the
case says so and is skipped.
"""

import os
import shutil
import stat
import subprocess
import zipfile

OBJECTS, QUESTIONS, BACKUP = "база обьектов.db", "база вопросов.db", "база обьектов.db.bak"
JOURNAL = ".kvirlon-journal"
NOBODY = 65534
READ_ONLY = "База открыта только для чтения: "


def content_hash(path):
    """The journal's hash of a file: FNV-1a, 64 bits, over its first MiB."""
    h = 14695981039346656037
    with open(path, "rb") as f:
        for byte in f.read(1 << 20):
            h = ((h ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h


def state(path):
    """A file's state as the program's journal writes it."""
    if not os.path.lexists(path):
        return "none"
    st = os.stat(path)
    return "%d:%d:%d:%d:%d" % (st.st_dev, st.st_ino, st.st_size, st.st_mtime_ns, content_hash(path))


def leave_change(folder, new_objects, new_questions, questions_renamed=False):
    """What a change of both files leaves when it is killed at its commit
    point (both new files and the journal written), or later, between its
    renames. Returns the temporary files' names."""
    names = {"objects": OBJECTS + ".tmp-1-0-1", "questions": QUESTIONS + ".tmp-1-1-2",
             "backup": BACKUP + ".tmp-1-2-3"}
    path = lambda name: os.path.join(folder, name)
    with open(path(names["objects"]), "wb") as f:
        f.write(new_objects)
    with open(path(names["questions"]), "wb") as f:
        f.write(new_questions)
    os.link(path(OBJECTS), path(names["backup"]))
    text = "kvirlon journal 1\n"
    for key, base_file in (("objects", OBJECTS), ("questions", QUESTIONS), ("backup", BACKUP)):
        text += "%s=%s\n%s-new=%s\n%s-was=%s\n" % (key, names[key], key, state(path(names[key])), key,
                                                   state(path(base_file)))
    with open(path(JOURNAL), "w") as f:
        f.write(text + "end\n")
    if questions_renamed:
        os.rename(path(names["questions"]), path(QUESTIONS))
    return names


def files(folder):
    out = {}
    for name in sorted(os.listdir(folder)):
        p = os.path.join(folder, name)
        if os.path.islink(p):
            out[name] = "-> " + os.readlink(p)
        elif stat.S_ISREG(os.lstat(p).st_mode):
            with open(p, "rb") as f:
                out[name] = f.read()
        else:
            out[name] = "other"
    return out


def as_user_prefix(root, run):
    """How to run the program as a user without root's override of file
    permissions, in the test's folder `root`; None where that cannot be
    done (no setpriv, or the folder or the program out of that user's
    reach: nothing outside the test's folder is changed to reach it)."""
    if os.geteuid() != 0:
        return []
    if not shutil.which("setpriv"):
        return None
    prefix = ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups"]
    os.chmod(root, 0o755)
    probe = subprocess.run(prefix + ["test", "-x", root], capture_output=True)
    if probe.returncode != 0 or run("--version", prefix=prefix)[0] != 0:
        return None
    return prefix


def check_bases(root, run, check, make_base, record, rows, questions):
    user = as_user_prefix(root, run)
    old_objects = b"".join(record(r) for r in rows)
    old_questions = record(questions)
    new_objects = b"".join(record(r) for r in rows[:2])
    new_questions = record(["Новая база", *questions[1:]])

    def fresh(name):
        folder = os.path.join(root, name)
        os.mkdir(folder)
        make_base(folder, rows, questions)
        return folder

    def read_only(folder):
        for name in os.listdir(folder):
            os.chmod(os.path.join(folder, name), 0o444)
        os.chmod(folder, 0o555)

    out = os.path.join(root, "out")
    os.mkdir(out)
    os.chmod(out, 0o777)

    # --- A base the user may only read: the installed sample's situation.
    if user is None:
        print("damaged bases: no way to run the program as an ordinary user here (no setpriv, or "
              "the test's folder or the program out of reach of \"nobody\"); the read-only cases are "
              "skipped")
    else:
        sample = fresh("sample")
        read_only(sample)
        before = files(sample)
        status, text, err = run("--check", sample, prefix=user)
        check("read-only base: --check", status == 0, (status, err))
        status, text, err = run("--export-csv", os.path.join(out, "sample.csv"), sample, prefix=user)
        check("read-only base: export", status == 0 and os.path.exists(os.path.join(out, "sample.csv")),
              (status, err))
        status, text, err = run("--import-csv", "-", sample, prefix=user, stdin="Ёж;лес;всё;мал;иглы;нет\n".encode())
        check("read-only base: an import refused at once",
              status == 2 and err == "kvirlon: %sнет права записи в папку «%s», изменения не записать\n"
              % (READ_ONLY, sample), (status, err))
        check("read-only base: untouched", files(sample) == before)

        # A change cut short in it: read as it was before the change, or,
        # once one file is replaced and the other not, not at all.
        for renamed in (False, True):
            folder = os.path.join(root, "unfinished-%d" % renamed)
            os.mkdir(folder)
            make_base(folder, rows, questions)
            leave_change(folder, new_objects, new_questions, questions_renamed=renamed)
            read_only(folder)
            before = files(folder)
            status, csv, err = run("--export-csv", "-", folder, prefix=user)
            status_check, report, check_err = run("--check", folder, prefix=user)
            if not renamed:
                check("unfinished change, read-only: the base as before",
                      status == 0 and "прерванное изменение базы не завершено: " + READ_ONLY in err
                      and "прочитана база, какой она была до прерванного изменения" in err
                      and csv.count("\n") == 1 + len(rows), (status, err, csv[:200]))
                check("unfinished change, read-only: --check tells", status_check == 1
                      and "Прерванное изменение базы не завершено" in report, (status_check, report))
            else:
                check("unfinished change, read-only, one file replaced: not read", status == 2 and csv == ""
                      and "файлы базы уже частью заменены" in err, (status, err))
                check("... and --check says what to do", status_check == 2
                      and "базу прочесть нельзя: один её файл уже новый" in report, (status_check, report))
            check("unfinished change, read-only: untouched", files(folder) == before)
            os.chmod(folder, 0o755)
            for name in os.listdir(folder):
                os.chmod(os.path.join(folder, name), 0o644)
            # Where the program may write, the next open finishes it.
            status, report, err = run("--check", folder)
            after = files(folder)
            check("unfinished change finished by a program that may write",
                  status in (0, 1) and after[OBJECTS] == new_objects and after[QUESTIONS] == new_questions
                  and JOURNAL not in after, (status, err, sorted(after)))

    # A read-only mount (EROFS), as root in a mount namespace of its own.
    if os.geteuid() == 0 and shutil.which("unshare"):
        sample = fresh("mounted")
        view = os.path.join(root, "read-only view")
        os.mkdir(view)
        script = ('mount --bind "$1" "$2" && mount -o remount,bind,ro "$2" && shift 2 && exec "$@"')
        status, text, err = run("--import-csv", "-", view, stdin="Ёж;лес;всё;мал;иглы;нет\n".encode(),
                                prefix=["unshare", "-m", "--propagation", "private", "sh", "-c", script,
                                        "sh", sample, view])
        # Without mount namespaces (a container, a chroot) unshare refuses first.
        if ("mount" in err or err.startswith("unshare:")) and status != 2:
            print("damaged bases: no read-only bind mount here; skipped (%s)" % err.strip()[:100])
        else:
            check("read-only mount: an import refused",
                  status == 2 and READ_ONLY in err and "смонтирована только для чтения" in err, (status, err))
    else:
        print("damaged bases: not root; the read-only mount is skipped")

    # --- A copy of a base with a change cut short in it, and the same
    # medium mounted again: the change finishes all the same.
    for how in (["cp", "-a"], ["cp", "-r"]):
        folder = fresh("copied-from-%s" % how[1])
        leave_change(folder, new_objects, new_questions, questions_renamed=True)
        copy = os.path.join(root, "copy%s" % how[1])
        subprocess.run([*how, folder, copy], check=True)
        status, report, err = run("--check", copy)
        after = files(copy)
        check("a copy (%s) finishes its change" % " ".join(how),
              status in (0, 1) and "прерванное изменение базы завершено" in err
              and after[OBJECTS] == new_objects and after[QUESTIONS] == new_questions
              and after[BACKUP] == old_objects and sorted(after) == sorted([OBJECTS, QUESTIONS, BACKUP]),
              (status, report, err, sorted(after)))
    remount(root, run, check, make_base, rows, questions, new_objects, new_questions)

    # --- A journal cut short (its last line lost) beside the temporary files
    # that hold the change: nothing is finished, read or deleted, and --check
    # tells what the files are.
    folder = fresh("cut-journal")
    leave_change(folder, new_objects, new_questions, questions_renamed=True)
    with open(os.path.join(folder, JOURNAL), "rb+") as f:
        f.truncate(len(f.read()) - len(b"end\n") - 3)
    before = files(folder)
    status, csv, err = run("--export-csv", "-", folder)
    check("a damaged journal: nothing read", status == 2 and csv == "" and "повреждён" in err, (status, err))
    status, report, err = run("--check", folder)
    check("a damaged journal: --check tells the files apart", status == 2
          and "Журнал прерванного изменения базы" in report and OBJECTS + ".tmp-1-0-1" in report
          and "удалите" in report and "перенесите в другую папку" in report, (status, report))
    status, text, err = run("--import-csv", "-", folder, stdin="Ёж;лес;всё;мал;иглы;нет\n".encode())
    check("a damaged journal: no change over it", status == 2, (status, err))
    check("a damaged journal: every file kept", files(folder) == before)

    # --- A base received from someone else, as a zip with links in it: every
    # mode refuses it, nothing is read through the links or written there.
    received = os.path.join(root, "received")
    os.mkdir(received)
    notes = os.path.join(received, "notes.txt")
    with open(notes, "w") as f:
        f.write("someone's notes\n")
    archive = os.path.join(root, "pupil.zip")
    with zipfile.ZipFile(archive, "w") as z:
        for name, target in ((QUESTIONS, "../notes.txt"), (OBJECTS, "/dev/zero")):
            info = zipfile.ZipInfo("база/" + name)
            info.external_attr = (stat.S_IFLNK | 0o777) << 16
            z.writestr(info, target)
    if shutil.which("unzip"):
        subprocess.run(["unzip", "-q", archive, "-d", received], check=True)
        base = os.path.join(received, "база")
    else:
        print("damaged bases: no unzip; the links are made directly")
        base = os.path.join(received, "база")
        os.mkdir(base)
        os.symlink("../notes.txt", os.path.join(base, QUESTIONS))
        os.symlink("/dev/zero", os.path.join(base, OBJECTS))
    check("the archive gave links", os.path.islink(os.path.join(base, QUESTIONS)))
    before = files(base)
    for args in (["--check"], ["--export-csv", "-"], ["--export-html", "-"], ["--export-key", "-"],
                 ["--export-pdf", os.path.join(out, "linked.pdf")],
                 ["--import-csv", "-", "--replace", "--questions"]):
        status, text, err = run(*args, base, stdin="имя;1;2;3;4;5\nЁж;лес;всё;мал;иглы;нет\n".encode())
        check("links refused: %s" % args[0], status == 2 and "не обычный файл" in err and text == "",
              (status, err, text[:100]))
    check("links: nothing changed", files(base) == before and open(notes).read() == "someone's notes\n")

    # --- FIFOs where files belong: never waited for. A journal that is no
    # file of ours, with nothing beside it, names nothing to finish and goes;
    # a base file is refused.
    for name in (JOURNAL, OBJECTS, QUESTIONS):
        for args in (["--check"], ["--export-csv", "-"], ["--import-csv", "-"]):
            folder = fresh("fifo-%s%s" % (name.strip("."), args[0]))
            if name != JOURNAL:
                os.remove(os.path.join(folder, name))
            os.mkfifo(os.path.join(folder, name))
            try:
                status, text, err = run(*args, folder, stdin="Ёж;лес;всё;мал;иглы;нет\n".encode(), timeout=20)
            except subprocess.TimeoutExpired:
                status, err = "hung", ""
            fine = status == 0 and not os.path.lexists(os.path.join(folder, name)) if name == JOURNAL \
                else status == 2 and "не обычный файл" in err
            check("a FIFO as %s: %s does not wait" % (name, args[0]), fine, (status, err))

    # --- Nothing read without bound: an endless journal, an endless or huge
    # table, under a limit of the address space where the build allows one.
    folder = fresh("endless")
    os.symlink("/dev/zero", os.path.join(folder, JOURNAL))
    huge = os.path.join(root, "huge.csv")
    with open(huge, "wb") as f:
        f.truncate(2 << 30)
    limited = []
    asan = b"libasan" in subprocess.run(["ldd", run.kvirlon], capture_output=True).stdout
    if shutil.which("prlimit") and not asan:
        limited = ["prlimit", "--as=%d" % (1 << 30)]
    for args, stdin_path, want in ((["--check"], None, 0), (["--import-csv", "/dev/zero"], None, 1),
                                   (["--import-csv", huge], None, 1), (["--import-csv", "-"], "/dev/zero", 1)):
        status, text, err = run(*args, folder, prefix=limited, stdin_path=stdin_path, timeout=60)
        check("bounded read: %s %s" % (" ".join(args), stdin_path or ""),
              status == want and (want == 0 or "МБ" in err and "ничего не записано" in err), (status, err[-300:]))
    check("the endless journal is gone, the base untouched", not os.path.lexists(os.path.join(folder, JOURNAL))
          and files(folder)[OBJECTS] == old_objects)

    # --- A CSV of two encodings: refused, naming the line.
    folder = fresh("mixed")
    before = files(folder)
    mixed = "имя;1;2;3;4;5\r\nКот;мал;шерсть;4;мяу;дом\r\n".encode() + "Пёс;мал;шерсть;4;гав;будка\r\n".encode("cp1251")
    status, text, err = run("--import-csv", "-", folder, stdin=mixed)
    check("mixed encodings refused", status == 1 and "строка 3 файла: в файле смешаны кодировки" in err
          and files(folder) == before, (status, err))

    # --- An import into a folder still to be made leaves the working
    # folder's base (and its unfinished change) alone.
    folder = fresh("working")
    leave_change(folder, new_objects, new_questions)
    before = files(folder)
    status, text, err = run("--import-csv", "-", os.path.join(root, "made", "here"), cwd=folder,
                            stdin="Ёж;лес;всё;мал;иглы;нет\n".encode())
    check("import into a new folder", status == 0 and files(folder) == before
          and "прерванное изменение" not in err, (status, err))

    # --- An export never goes over a base file, named or linked.
    folder = fresh("export-over")
    before = files(folder)
    os.symlink(os.path.join(folder, OBJECTS), os.path.join(out, "objects-link.csv"))
    for target in (os.path.join(folder, OBJECTS), os.path.join(folder, QUESTIONS),
                   os.path.join(out, "objects-link.csv")):
        for mode in ("--export-csv", "--export-html", "--export-pdf"):
            status, text, err = run(mode, target, folder)
            check("%s over a base file refused (%s)" % (mode, os.path.basename(target)),
                  status == 2 and "это файл базы знаний" in err, (status, err))
    check("export over the base: untouched", files(folder) == before)

    # --- A PDF without a font to write its text with: refused, no file.
    empty_conf = os.path.join(root, "fonts.conf")
    with open(empty_conf, "w") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig></fontconfig>\n')
    folder = fresh("no-font")
    for mode, name in (("--export-pdf", "nofont.pdf"), ("--export-key", "nofont-key.pdf")):
        target = os.path.join(out, name)
        status, text, err = run(mode, target, folder, extra_env={"FONTCONFIG_FILE": empty_conf})
        check("%s without a font" % mode, status == 2 and "не найден шрифт" in err
              and not os.path.exists(target), (status, err))


def remount(root, run, check, make_base, rows, questions, new_objects, new_questions):
    """The same ext4 image mounted again on another loop device: another
    device number for every file, and the change finishes."""
    if os.geteuid() != 0 or not all(shutil.which(t) for t in ("unshare", "losetup", "mkfs.ext4")):
        print("damaged bases: not root or no loop device tools; the remount is skipped")
        return
    image = os.path.join(root, "stick.img")
    with open(image, "wb") as f:
        f.truncate(16 << 20)
    if subprocess.run(["mkfs.ext4", "-q", "-F", image], capture_output=True).returncode != 0:
        print("damaged bases: mkfs.ext4 failed; the remount is skipped")
        return
    mount_point = os.path.join(root, "stick")
    os.mkdir(mount_point)
    stage = os.path.join(root, "stage")
    os.mkdir(stage)
    make_base(stage, rows, questions)
    helper = os.path.abspath(__file__)
    # Lay the base and the cut-short change down on the first mount; mount
    # the image again on a second loop device (the first still attached, so
    # the device differs) and let the program open it there.
    script = r'''
set -e
first=$(losetup -f --show "$IMAGE")
mount "$first" "$MOUNT"
cp "$STAGE"/* "$MOUNT"/
python3 "$HELPER" leave "$MOUNT"
stat -c %d "$MOUNT/$OBJECTS_NAME" > "$ROOT/device-1"
umount "$MOUNT"
second=$(losetup -f --show "$IMAGE")
mount "$second" "$MOUNT"
stat -c %d "$MOUNT/$OBJECTS_NAME" > "$ROOT/device-2"
set +e
"$KVIRLON" --check "$MOUNT" > "$ROOT/check.out" 2> "$ROOT/check.err"
echo $? > "$ROOT/check.status"
python3 "$HELPER" dump "$MOUNT" "$ROOT/after"
umount "$MOUNT"
losetup -d "$second"
losetup -d "$first"
'''
    env = dict(os.environ, IMAGE=image, MOUNT=mount_point, STAGE=stage, HELPER=helper, ROOT=root,
               OBJECTS_NAME=OBJECTS, KVIRLON=run.kvirlon, NEW_OBJECTS=new_objects.hex(),
               NEW_QUESTIONS=new_questions.hex())
    done = subprocess.run(["unshare", "-m", "--propagation", "private", "sh", "-c", script], env=env,
                          capture_output=True, text=True, timeout=120)
    if done.returncode != 0 or not os.path.exists(os.path.join(root, "check.status")):
        print("damaged bases: no loop mount here; the remount is skipped (%s)" % done.stderr.strip()[:200])
        return
    read = lambda name: open(os.path.join(root, name)).read().strip()
    after = {name: open(os.path.join(root, "after", name), "rb").read() for name in os.listdir(os.path.join(root, "after"))}
    check("the remount gave another device", read("device-1") != read("device-2"), (read("device-1"), read("device-2")))
    # Status 1: the new base's findings (two objects alike in some answers).
    check("a remounted base finishes its change", read("check.status") in ("0", "1")
          and "прерванное изменение базы завершено" in read("check.err")
          and after.get(OBJECTS) == new_objects and after.get(QUESTIONS) == new_questions
          and JOURNAL not in after, (read("check.status"), read("check.err"), sorted(after)))


if __name__ == "__main__":
    import sys
    # Helpers for the remount's script, run inside its mount namespace.
    if sys.argv[1] == "leave":
        leave_change(sys.argv[2], bytes.fromhex(os.environ["NEW_OBJECTS"]), bytes.fromhex(os.environ["NEW_QUESTIONS"]),
                     questions_renamed=True)
    elif sys.argv[1] == "dump":
        os.mkdir(sys.argv[3])
        for name in os.listdir(sys.argv[2]):
            if name != "lost+found":
                shutil.copy(os.path.join(sys.argv[2], name), os.path.join(sys.argv[3], name))
