"""Log in, refresh, see the sandbox's stations, upload an empty transaction.
Run in a translation too (MORVEK_E2E_LANGUAGE), finding every control by its
translated name."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi import app, check, find, find_all, press, sandbox_get, set_text, wait_for  # noqa: E402
from translated import LANGUAGE, T, name_of, pattern  # noqa: E402

editor = app()
window = find(editor, "frame", "Morvek Editor")
bar = find(window, "status bar")


def status_texts():
    """The texts of the status bar: the message, the connection and the
    number of pending changes."""
    return [label.name for label in find_all(bar, "label")]


def status_matching(regex):
    return next((name for name in status_texts() if re.fullmatch(regex, name)), None)


check(T("Not connected", "TStatusLine") in status_texts(),
      "the status bar says: " + T("Not connected", "TStatusLine"))

set_text(find(window, "password text", T("Password", "TLoginBar")), "demo")
press(find(window, "push button", name_of("Connect", "TDatabaseCommands")))
login = wait_for("the login", lambda: status_matching(pattern("Logged in to %1 as %2.")))
check(login.endswith(re.fullmatch(pattern("Logged in to %1 as %2."), login).group(2) + ".")
      and "demo" in login, "the status bar reports the login: " + login)
connected_as = pattern("Connected as %1", "TStatusLine")
connected = wait_for("the connection", lambda: status_matching(connected_as))
who = re.fullmatch(pattern("%1 to %2", "TDatabaseCommands"),
                   re.fullmatch(connected_as, connected).group(1))
check(who is not None and who.group(1) == "demo", "the status bar says: " + connected)

press(find(window, "push button", name_of("Refresh", "TDatabaseCommands")))
session = sandbox_get("call/getSession?user=demo&pass=demo").strip()
listed = sandbox_get("call/listStations", session).count("<station>")

tabs = find(window, "page tab list")
stations = T("Stations", "TEditorTabs")
press(find(tabs, "page tab", stations))
page = find(window, "filler", stations)
table = wait_for("the station rows", lambda: next(
    (t for t in find_all(page, "tree") + find_all(page, "table")
     if t.queryTable().nRows > 0), None))
rows = table.queryTable().nRows
check(rows == listed, "the Stations tab lists the sandbox's %d stations (%d rows)" % (listed, rows))
first_id = table.queryTable().getAccessibleAt(0, 0).name
check(first_id.isdigit(), "the first row starts with a station id: " + first_id)

# The list's "+" opens an editor for a new station in a tab of its own, its
# fields named after their captions, its roll-back and delete buttons named.
press(find(page, "push button", T("Add station", "TStationList")))
new_station = T("Stat #%1", "TStation").replace("%1", "-")
new_tab = wait_for("the new station's tab", lambda: next(
    (t for t in find_all(tabs, "page tab") if t.name.startswith(new_station)), None))
for name in ("Enigma ID", "Morvek ID", "Nickname", "Description", "Location", "Status"):
    find(window, "text", T(name, "TStationEditor"))
for name, context in (("Roll back", "TMorvekEditor"), ("Delete", "TMorvekEditor"),
                      ("Add broadcast", "TStationEditor")):
    find(window, "push button", T(name, context))
check(True, "the new station's editor (%s) shows its named fields and buttons" % new_tab.name)

press(find(window, "push button", name_of("Upload transaction", "TDatabaseCommands")))
review_title = T("Review the upload", "TReviewDialog")
review = wait_for("the review", lambda: next(
    (d for d in find_all(editor, "dialog") if d.name == review_title), None))
nothing = T("%Ln change(s) will be uploaded.", "TReviewDialog", 0)
check(nothing in [n.name for n in find_all(review, "label")],
      "the review says what will be sent: " + nothing)
press(find(review, "push button", name_of("Upload", "TReviewDialog")))
success = T("Upload successful", "TDatabaseCommands")
box = wait_for("the reply", lambda: next(
    (d for d in find_all(editor, "dialog") + find_all(editor, "alert")
     if d.name.startswith(success)), None))
labels = [n.name for n in find_all(box, "label")]
# The server's own words, which no translation touches.
check(any("Import successful: 0 created, 0 updated, 0 deleted." in l for l in labels),
      "the server's reply is shown: %r" % labels)
press(find(box, "push button", "OK"))
wait_for("the status after the upload",
         lambda: T("Upload successful.", "TDatabaseCommands") in status_texts())
check(True, "the status bar says: " + T("Upload successful.", "TDatabaseCommands"))
if LANGUAGE != "en":
    # Not one English caption left on the main tool bar and the tabs.
    english = {"Connect", "Refresh", "Upload transaction", "Stations", "Transaction overview"}
    shown = {n.name for n in find_all(window, "push button") + find_all(tabs, "page tab")}
    check(not english & shown, "no English caption among %s" % sorted(shown & english))
