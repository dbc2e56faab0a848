"""Small helpers for driving the editor through AT-SPI."""
import os
import subprocess
import sys
import time
import json
import urllib.request

import pyatspi
from gi.repository import GLib


def wait_for(what, fn, timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        try:
            found = fn()
        except Exception:
            found = None
        if found:
            return found
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)
    print("ok: " + message, flush=True)


def app(name="morvek-editor"):
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is not None and a.name == name:
                return a
    return wait_for("the application", find)


def _descendants(root):
    """Every descendant, depth first. A child the tree reports but cannot
    give (Qt's tab list does so for a while after a tab is removed) is
    skipped instead of ending the walk."""
    stack = [root]
    while stack:
        node = stack.pop()
        for i in reversed(range(node.childCount)):
            child = node.getChildAtIndex(i)
            if child is not None:
                yield child
                stack.append(child)


def find(root, role, name=None, timeout=20.0):
    def search():
        return next((n for n in _descendants(root)
                     if n.getRoleName() == role and (name is None or n.name == name)), None)
    return wait_for("%s %r" % (role, name), search, timeout)


def main_window(editor, timeout=20.0):
    """The main window, whatever its title says besides the program's name
    (the transaction file, "*" for unsent changes)."""
    def search():
        return next((n for n in _descendants(editor)
                     if n.getRoleName() == "frame" and n.name.endswith("Morvek Editor")), None)
    return wait_for("the main window", search, timeout)


def find_all(root, role):
    return [n for n in _descendants(root) if n.getRoleName() == role]


def press(node):
    """Presses a button. A command that opens a modal box answers only once
    the box is closed, so a missing answer is no failure: the test looks at
    the effects instead."""
    action = node.queryAction()
    index = 0
    for i in range(action.nActions):
        if action.getName(i) in ("press", "Press", "click", "activate"):
            index = i
            break
    try:
        action.doAction(index)
    except GLib.Error:
        pass


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def set_text(node, text):
    node.queryComponent().grabFocus()
    node.queryEditableText().setTextContents(text)


def sandbox_get(path, session_id=None):
    req = urllib.request.Request(os.environ["MORVEK_SANDBOX_URL"] + path)
    if session_id:
        req.add_header("X-API-Session", session_id)
    with urllib.request.urlopen(req) as r:
        return r.read().decode()


# The keyboard and the pointer as a person uses them, through xdotool.

def focus_window():
    """Xvfb has no window manager to give the window the keyboard: it is
    given by hand, as a manager would on a click."""
    subprocess.run(["xdotool", "search", "--name", "Morvek Editor$", "windowfocus", "--sync"],
                   check=False, timeout=10)


def click_at(node, held=None):
    """A click in the middle of node, with the key held (e.g. "shift")."""
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    command = ["xdotool", "mousemove", "--sync", str(x + w // 2), str(y + h // 2)]
    if held:
        command += ["keydown", held, "click", "1", "keyup", held]
    else:
        command += ["click", "1"]
    subprocess.run(command, check=False, timeout=10)


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=False, timeout=10)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=False, timeout=20)


def connect_and_show_stations(window):
    """Logs in as demo, refreshes, and shows the Stations tab, as a user
    starts; returns the tab list and the Stations page."""
    bar = find(window, "status bar")
    set_text(find(window, "password text", "Password"), "demo")
    press(find(window, "push button", "Connect"))
    wait_for("the connection", lambda: next(
        (l for l in find_all(bar, "label") if "Connected as" in l.name), None))
    press(find(window, "push button", "Refresh"))
    tabs = find(window, "page tab list")
    press(find(tabs, "page tab", "Stations"))
    return tabs, find(window, "filler", "Stations")
