"""The editor started with a saved transaction: its changes wait for the
Connect, then are there as local edits."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi import app, check, find, find_all, main_window, press, set_text, wait_for  # noqa: E402

editor = app()
window = main_window(editor)
check(window.name == "new-station.xml \u2014 Morvek Editor",
      "the title names the file opened: " + window.name)
bar = find(window, "status bar")


def status_with(text):
    return next((label.name for label in find_all(bar, "label") if text in label.name), None)


waiting = wait_for("the note about the file", lambda: status_with("will be applied after you connect"))
check(waiting.startswith("The transaction of /") and "new-station.xml" in waiting,
      "the status bar says the file waits: " + waiting)
check(status_with("No pending changes") is not None, "nothing is applied before the Connect")

set_text(find(window, "password text", "Password"), "demo")
press(find(window, "push button", "Connect"))
applied = wait_for("the file's changes", lambda: status_with("Applied the transaction of"))
check("new-station.xml" in applied, "the status bar reports it applied: " + applied)
wait_for("the pending change", lambda: status_with("1 pending change"))
check(True, "the status bar counts the file's change: 1 pending change")
wait_for("the title's mark", lambda: window.name == "new-station.xml* \u2014 Morvek Editor")
check(True, "the title marks the unsent change: " + window.name)
