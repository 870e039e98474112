"""What the Python tests share: one way to check a result and report the
run, and a base's records as the program writes them (six fields of a
length byte and 100 bytes of Windows-1251 text, 606 bytes a record).

A script finds this module beside its own folder:

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
    from kvtest import check, finish
"""

import sys

# The run's counts, and the names of the checks that failed.
checks = {"passed": 0, "failed": 0}
failures = []


def check(what, condition, detail=""):
    """Counts one check; a failed one is said at once, with `detail`."""
    if condition:
        checks["passed"] += 1
    else:
        checks["failed"] += 1
        failures.append(what)
        print("FAILED: %s %r" % (what, detail), flush=True)
    return condition


def finish(name):
    """Says how the run went and ends it: status 1 when a check failed."""
    print("%s: %d passed, %d failed" % (name, checks["passed"], checks["failed"]), flush=True)
    sys.exit(1 if checks["failed"] else 0)


def field(text):
    """One field: a str in Windows-1251 or bytes as they are, cut to 100."""
    data = (text if isinstance(text, bytes) else text.encode("cp1251"))[:100]
    return bytes([len(data)]) + data + bytes(100 - len(data))


def record(fields):
    return b"".join(field(f) for f in fields)


def records(rows):
    return b"".join(record(r) for r in rows)


def texts(record_bytes):
    """The six texts of one record, as the program reads them."""
    return [record_bytes[i * 101 + 1:i * 101 + 1 + min(record_bytes[i * 101], 100)].decode("cp1251")
            for i in range(6)]
