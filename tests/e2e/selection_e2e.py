"""Select several stations, open them together with Return, set one value
on all of them and see the transaction overview list one change per station."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi import (app, check, click_at, connect_and_show_stations, find, find_all,  # noqa: E402
                   focus_window, key, press, type_text, wait_for)
import pyatspi  # noqa: E402

RETURN = "Return"

editor = app()
window = find(editor, "frame", "Morvek Editor")
bar = find(window, "status bar")


def status_with(text):
    return next((l.name for l in find_all(bar, "label") if text in l.name), None)


def rows_of(page, what):
    return wait_for(what, lambda: next(
        (t for t in find_all(page, "tree") + find_all(page, "table")
         if t.queryTable().nRows > 0), None))


tabs, page = connect_and_show_stations(window)
table = rows_of(page, "the station rows")
ids = [table.queryTable().getAccessibleAt(r, 0).name for r in range(3)]
focus_window()
# As a user selects: a click on the first row, Shift and a click on the third.
click_at(table.queryTable().getAccessibleAt(0, 1))
click_at(table.queryTable().getAccessibleAt(2, 1), "shift")
selected = wait_for("three rows selected", lambda: table.queryTable().nSelectedRows == 3 or None)
check(selected, "three station rows are selected: %s" % ", ".join(ids))
key(RETURN)

tab = wait_for("the selection's tab", lambda: next(
    (t for t in find_all(tabs, "page tab") if t.name == "3 stations"), None))
check(True, "Return opened one tab for all of them: " + tab.name)
buttons = {b.name for b in find_all(window, "push button") if b.getState().contains(pyatspi.STATE_SHOWING)}
check(not ({"Roll back", "Delete", "Add broadcast"} & buttons),
      "what concerns one station is not offered: %s" % sorted(buttons & {"Roll back", "Delete", "Add broadcast"}))

location = next(t for t in find_all(window, "text")
                if t.name == "Location" and t.getState().contains(pyatspi.STATE_SHOWING))
location.queryComponent().grabFocus()
wait_for("the focus in Location", lambda: location.getState().contains(pyatspi.STATE_FOCUSED) or None)
type_text("Bergen")
key(RETURN)
wait_for("the change counted", lambda: status_with("3 pending changes"))

if os.environ.get("MORVEK_E2E_SHOT"):
    subprocess.run("xwd -root | convert xwd:- " + os.environ["MORVEK_E2E_SHOT"], shell=True)

press(find(tabs, "page tab", "Transaction overview"))
overview = find(window, "filler", "Transaction overview")
entries = rows_of(overview, "the overview's rows")
n = entries.queryTable().nRows
texts = [entries.queryTable().getAccessibleAt(r, c).name
         for r in range(n) for c in range(entries.queryTable().nColumns)]
check(n == 3, "the transaction overview lists one change per station (%d rows)" % n)
for station_id in ids:
    check(any(station_id in t for t in texts), "station %s is among the changes" % station_id)
