"""Small helpers that drive a program through its accessibility interface
(AT-SPI) only: find controls by role and name, press, type, read."""

import time

import pyatspi

DEFAULT_TIMEOUT = 15.0


class Timeout(Exception):
    pass


def wait_for(what, predicate, timeout=DEFAULT_TIMEOUT):
    """Polls `predicate` until it returns something true; raises Timeout."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = predicate()
        except Exception:  # the tree changes under us while windows come and go
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout("gave up waiting for " + what)
        time.sleep(0.05)


def application(name, timeout=DEFAULT_TIMEOUT):
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        return None
    return wait_for("application " + name, find, timeout)


def states(acc):
    return set(acc.getState().getStates())


def showing(acc):
    return pyatspi.STATE_SHOWING in states(acc)


def enabled(acc):
    return pyatspi.STATE_ENABLED in states(acc)


def checked(acc):
    return pyatspi.STATE_CHECKED in states(acc)


def top_level(app, role, name=None, prefix=False, timeout=DEFAULT_TIMEOUT):
    """A window of the application with the role and name (or name prefix)."""
    def find():
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is None or w.getRoleName() != role or not showing(w):
                continue
            if name is None or w.name == name or (prefix and w.name.startswith(name)):
                return w
        return None
    return wait_for("%s %r" % (role, name), find, timeout)


# Views with many items (the save dialog's file list) are not searched.
SKIPPED_ROLES = {"table", "tree table", "tree", "list"}


def descendants(root):
    """Every descendant, breadth first, not looking inside item views."""
    queue = [root]
    while queue:
        acc = queue.pop(0)
        for i in range(acc.childCount):
            child = acc.getChildAtIndex(i)
            if child is None:
                continue
            yield child
            if child.getRoleName() not in SKIPPED_ROLES:
                queue.append(child)


def find(root, role, name=None, timeout=DEFAULT_TIMEOUT, visible=True):
    def match(acc):
        return (acc.getRoleName() == role and (name is None or acc.name == name)
                and (not visible or showing(acc)))
    return wait_for("%s %r" % (role, name),
                    lambda: next((a for a in descendants(root) if match(a)), None), timeout)


def find_all(root, role):
    return [a for a in descendants(root) if a.getRoleName() == role]


def do(acc, action_names=("Press", "press", "Toggle", "toggle", "click")):
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in action_names:
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    raise RuntimeError("no action of %s among %r" % (acc.name, names))


def press(root, name, role="push button"):
    button = find(root, role, name)
    wait_for("%r enabled" % name, lambda: enabled(button))
    do(button)
    return button


def set_text(acc, text):
    acc.queryEditableText().setTextContents(text)
    wait_for("text set", lambda: text_of(acc) == text)


def text_of(acc):
    t = acc.queryText()
    return t.getText(0, t.characterCount)


def labels_text(root):
    return [a.name for a in find_all(root, "label")]


def answer_box(app, button, text_part=None, timeout=DEFAULT_TIMEOUT):
    """Presses `button` of the message box that shows `text_part`; returns the
    box's texts."""
    def find_box():
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is None or w.getRoleName() not in ("dialog", "alert") or not showing(w):
                continue
            texts = labels_text(w)
            if text_part is None or any(text_part in t for t in texts):
                return w, texts
        return None
    box, texts = wait_for("box with %r" % text_part, find_box, timeout)
    title = box.name
    do(find(box, "push button", button))
    wait_for("box closed", lambda: not showing(box) or box.getRoleName() == "", 5)
    return title, texts
