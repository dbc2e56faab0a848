"""The whole way by keys alone: start, password, Connect, Refresh, open a
station, edit it, review, upload, quit. AT-SPI only watches where the focus
is and what the window shows; every step is a key press."""
import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi import (app, check, fail, find, find_all, focus_window, key, sandbox_get,  # noqa: E402
                   text_of, type_text, wait_for)

# Lists hold a child per cell: the focus is looked for around them, and in
# them only as the list itself.
LISTS = ("table", "tree", "tree table", "list")


def focused_in(root):
    """The focused control: the deepest node that says it is focused (a
    frame whose part has the focus says so too). A tab widget's current
    page tab says so as well whether or not its bar has the focus: it counts
    only with its page tab list (the bar) focused; its page is searched
    all the same."""
    def claims(node):
        if not node.getState().contains(pyatspi.STATE_FOCUSED):
            return False
        if node.getRoleName() != "page tab":
            return True
        bar = node.parent
        return bar is not None and bar.getState().contains(pyatspi.STATE_FOCUSED)

    found = None
    stack = [root]
    while stack:
        node = stack.pop()
        try:
            if claims(node):
                found = node
                stack = []
            if node is not root and node.getRoleName() in LISTS:
                continue
            for i in reversed(range(node.childCount)):
                child = node.getChildAtIndex(i)
                if child is not None:
                    stack.append(child)
        except Exception:
            continue
    return found


def focus(root):
    return wait_for("a focused control", lambda: focused_in(root))


def expect_focus(root, role, name, step):
    """After step, the focus is on the control of role and name."""
    def on_it():
        # A text of several lines says so of its inner area too.
        node = focused_in(root)
        for _ in range(2):
            if node is None:
                return None
            if node.getRoleName() == role and (name is None or node.name == name):
                return node
            node = node.parent
        return None
    try:
        node = wait_for("the focus on %s %r" % (role, name), on_it, timeout=10)
    except SystemExit:
        now = focused_in(root)
        fail("%s: the focus is on %s %r, not on %s %r" % (
            step, now.getRoleName() if now else None, now.name if now else None, role, name))
    check(True, "%s: the focus is on %s %r" % (step, role, name))
    return node


def status_texts(bar):
    return [label.name for label in find_all(bar, "label")]


def dialog_named(prefix):
    return next((d for d in find_all(editor, "dialog") + find_all(editor, "alert")
                 if d.name.startswith(prefix)), None)


editor = app()
window = find(editor, "frame", "Morvek Editor")
bar = find(window, "status bar")
focus_window()

# Start: server and user are known, so the password is what is typed first.
expect_focus(window, "password text", "Password", "at start")
type_text("demo")
key("Return")
wait_for("the login", lambda: any("Logged in" in t for t in status_texts(bar)))
check(True, "Return in the password field connects")

key("F5")
session = sandbox_get("call/getSession?user=demo&pass=demo").strip()
listed = sandbox_get("call/listStations", session).count("<station>")

# The Tab chain of the login bar runs on into the tabs.
key("Tab")
expect_focus(window, "check box", "Store password", "Tab from the password")
key("Tab")
expect_focus(window, "page tab", "Transaction overview", "Tab from Store password: the tabs")
# The Stations tab, by keys: the third.
key("Right")
key("Right")
tabs = find(window, "page tab list")
expect_focus(window, "page tab", "Stations", "Right, Right in the tabs")
key("Tab")
expect_focus(window, "text", "Search stations", "Tab into the Stations page: the search first")
key("Tab")
lst = expect_focus(window, "tree", None, "Tab from the search: the list")
wait_for("the stations", lambda: lst.queryTable().nRows == listed)
check(True, "F5 refreshed: the list shows the server's %d stations" % listed)
# The first row, chosen (moving to a row selects it).
key("Down")
key("Home")
time.sleep(0.3)
station_id = lst.queryTable().getAccessibleAt(0, 0).name
check(station_id.isdigit(), "the first row is station %s" % station_id)
key("Return")
FIXED = ("Transaction overview", "Transmission classes", "Stations")
station_tab = wait_for("the station's tab", lambda: next(
    (t for t in find_all(tabs, "page tab") if t.name not in FIXED), None))
check(True, "Return in the list opens the station's editor: " + station_tab.name)
expect_focus(window, "text", "Enigma ID", "the station's editor opens")
key("Tab")
expect_focus(window, "text", "Morvek ID", "Tab in the editor")
key("Tab")
expect_focus(window, "text", "Nickname", "Tab in the editor")
key("ctrl+a")
type_text("Keyed in")
key("Tab")
expect_focus(window, "text", "Description", "Tab stores the nickname and goes on")
wait_for("the tab marked changed", lambda: next(
    (t for t in find_all(tabs, "page tab") if t.name.startswith("* ")), None))
check(True, "the tab's caption shows the change")
# Shift+Tab back, and on past the first field out of the editor.
for _ in range(3):
    key("shift+Tab")
expect_focus(window, "text", "Enigma ID", "Shift+Tab back to the first field")

# Upload: the review, Return uploads; the reply, Return closes it.
# From a field, whose own line editing would take Ctrl+U.
key("ctrl+u")
review = wait_for("the review", lambda: dialog_named("Review the upload"))
upload = find(review, "push button", "Upload")
wait_for("the review read", lambda: upload.getState().contains(pyatspi.STATE_ENABLED))
time.sleep(0.3)
key("Return")
wait_for("the reply", lambda: dialog_named("Upload successful"))
check(True, "Return in the review uploads")
time.sleep(0.3)
key("Return")
wait_for("the reply closed", lambda: dialog_named("Upload successful") is None)
# Back to the window, as a window manager gives it back when a box closes.
focus_window()
wait_for("the status after the upload", lambda: "Upload successful." in status_texts(bar))
expect_focus(window, "text", "Enigma ID", "after the upload: the station's tab again")
check("Keyed in" in sandbox_get("station/%s" % station_id, session),
      "the server has the nickname typed (station %s)" % station_id)

# Ctrl+W: the tab closes and the focus goes to the tab now shown.
key("ctrl+w")
wait_for("the station's tab closed", lambda: all(
    t.name in FIXED for t in find_all(tabs, "page tab")))
now = focus(window)
check(now.getRoleName() in ("tree", "text") and now.name != "Store password",
      "Ctrl+W: the focus is in the tab now shown (%s %r)" % (now.getRoleName(), now.name))

# A picture of the window at the end, for a person to look at (kept where
# MORVEK_E2E_SHOTS names, else with the run's other files).
os.system("import -window root %s/keyboard.png" % os.environ.get(
    "MORVEK_E2E_SHOTS", os.environ["MORVEK_E2E_WORK"]))

# Quit: nothing is unsent, so the window closes without a question.
key("ctrl+q")


def gone():
    desktop = pyatspi.Registry.getDesktop(0)
    return not any(desktop.getChildAtIndex(i) is not None and
                   desktop.getChildAtIndex(i).name == "morvek-editor"
                   for i in range(desktop.childCount))


wait_for("the program to end", gone)
check(True, "Ctrl+Q quits")
