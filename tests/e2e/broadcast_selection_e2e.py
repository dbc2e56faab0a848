"""Open a station with three broadcasts, select them, open them together
with Return, and set one value on all of them."""
import os
import subprocess
import sys
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi import (app, check, click_at, connect_and_show_stations, find, find_all,  # noqa: E402
                   focus_window, key, sandbox_get, wait_for)
import pyatspi  # noqa: E402

editor = app()
window = find(editor, "frame", "Morvek Editor")
bar = find(window, "status bar")


def status_with(text):
    return next((l.name for l in find_all(bar, "label") if text in l.name), None)


def pending():
    text = status_with("pending change") or ""
    return 0 if text.startswith("No") else int(text.split()[0])


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def tables_in(root, rows):
    return next((t for t in find_all(root, "tree") + find_all(root, "table")
                 if showing(t) and t.queryTable().nRows == rows), None)


# A third broadcast for the first station, as another editor would have
# sent it.
session = sandbox_get("call/getSession?user=demo&pass=demo").strip()
third = ('<?xml version="1.0" encoding="UTF-8"?><morvek-transaction><broadcast><ID>-1</ID>'
         '<StationID>1</StationID><Start unix="1735689600"/><End unix="1735690500"/>'
         '<Type>continous</Type><frequency modulation="AM">4625000</frequency></broadcast>'
         '</morvek-transaction>')
request = urllib.request.Request(os.environ["MORVEK_SANDBOX_URL"] + "call/import",
                                 data=third.encode(), method="POST",
                                 headers={"Content-Type": "application/xml", "X-API-Session": session})
with urllib.request.urlopen(request) as reply:
    check(reply.status == 200, "the sandbox took a third broadcast: " + reply.read().decode().strip())

tabs, page = connect_and_show_stations(window)
stations = wait_for("the station rows", lambda: tables_in(page, 6))
focus_window()
click_at(stations.queryTable().getAccessibleAt(0, 1))
key("Return")
broadcasts = wait_for("three broadcast rows", lambda: tables_in(window, 3))
rows = broadcasts.queryTable().nRows
check(rows == 3, "the station has three broadcasts (%d rows)" % rows)
focus_window()
click_at(broadcasts.queryTable().getAccessibleAt(0, 1))
click_at(broadcasts.queryTable().getAccessibleAt(2, 1), "shift")
wait_for("three rows selected", lambda: broadcasts.queryTable().nSelectedRows == 3 or None)
key("Return")
wait_for("the selection's tab", lambda: next(
    (t for t in find_all(tabs, "page tab") if t.name == "3 broadcasts"), None))
check(True, "Return opened one tab for the three broadcasts")

shown = {b.name for b in find_all(window, "push button") if showing(b)}
one_only = {"Roll back", "Delete", "Add frequency", "Add transmission", "Delete all transmissions"}
check(not (one_only & shown), "what concerns one broadcast is not offered: %s" % sorted(one_only & shown))
for role, name in (("text", "Start time"), ("text", "End time"), ("combo box", "Type"),
                   ("check box", "Confirmed"), ("check box", "undefined end")):
    check(any(showing(n) for n in find_all(window, role) if n.name == name),
          "the %s %s is shown" % (role, name))

if os.environ.get("MORVEK_E2E_SHOT"):
    subprocess.run("xwd -root | convert xwd:- " + os.environ["MORVEK_E2E_SHOT"], shell=True)

# The third is not confirmed, the first two are: a click confirms all three,
# and only the third changes (a setter stores only a different value).
before = pending()
confirmed = next(n for n in find_all(window, "check box") if n.name == "Confirmed" and showing(n))
focus_window()
click_at(confirmed)
wait_for("all three confirmed", lambda: confirmed.getState().contains(pyatspi.STATE_CHECKED) or None)
after = wait_for("the change counted", lambda: pending() if pending() == before + 1 else None)
check(after == before + 1, "only the broadcast not confirmed before is a pending change (%d)" % after)
