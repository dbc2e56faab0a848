"""Log in, refresh, see the sandbox's stations, upload an empty transaction."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi import app, check, find, find_all, press, sandbox_get, set_text, text_of, wait_for  # noqa: E402

editor = app()
window = find(editor, "frame", "Morvek Editor")
bar = find(window, "status bar")


def status_texts():
    """The texts of the status bar: the message, the connection and the
    number of pending changes."""
    return [label.name for label in find_all(bar, "label")]


def status_with(text):
    return next((name for name in status_texts() if text in name), None)


check("Not connected" in status_texts(), "the status bar says: Not connected")

set_text(find(window, "password text", "Password"), "demo")
press(find(window, "push button", "Connect"))
login = wait_for("the login", lambda: status_with("Logged in"))
check("as demo" in login, "the status bar reports the login: " + login)
connected = wait_for("the connection", lambda: status_with("Connected as"))
check(connected.startswith("Connected as demo to "), "the status bar says: " + connected)

press(find(window, "push button", "Refresh"))
session = sandbox_get("call/getSession?user=demo&pass=demo").strip()
listed = sandbox_get("call/listStations", session).count("<station>")

tabs = find(window, "page tab list")
stations_tab = find(tabs, "page tab", "Stations")
press(stations_tab)
page = find(window, "filler", "Stations")
table = wait_for("the station rows", lambda: next(
    (t for t in find_all(page, "tree") + find_all(page, "table")
     if t.queryTable().nRows > 0), None))
rows = table.queryTable().nRows
check(rows == listed, "the Stations tab lists the sandbox's %d stations (%d rows)" % (listed, rows))
first_id = table.queryTable().getAccessibleAt(0, 0).name
check(first_id.isdigit(), "the first row starts with a station id: " + first_id)

# The list's "+" opens an editor for a new station in a tab of its own, its
# fields named after their captions, its roll-back and delete buttons named.
press(find(page, "push button", "Add station"))
new_tab = wait_for("the new station's tab", lambda: next(
    (t for t in find_all(tabs, "page tab") if t.name.startswith("Stat #-")), None))
for name in ("Enigma ID", "Morvek ID", "Nickname", "Description", "Location", "Status"):
    find(window, "text", name)
for name in ("Roll back", "Delete", "Add broadcast"):
    find(window, "push button", name)
check(True, "the new station's editor (%s) shows its named fields and buttons" % new_tab.name)

press(find(window, "push button", "Upload transaction"))
review = wait_for("the review", lambda: next(
    (d for d in find_all(editor, "dialog") if d.name == "Review the upload"), None))
check("0 changes will be uploaded." in [n.name for n in find_all(review, "label")],
      "the review says what will be sent")
press(find(review, "push button", "Upload"))
box = wait_for("the reply", lambda: next(
    (d for d in find_all(editor, "dialog") + find_all(editor, "alert")
     if d.name.startswith("Upload successful")), None))
labels = [n.name for n in find_all(box, "label")]
check(any(l.startswith("Import successful: 0 created, 0 updated, 0 deleted.") for l in labels),
      "the server's reply is shown: %r" % labels)
press(find(box, "push button", "OK"))
wait_for("the status after the upload", lambda: "Upload successful." in status_texts())
check(True, "the status bar says: Upload successful.")
