"""Select two stations of the list, press Delete, answer the one question:
both rows go together, and the one step is named in the Edit menu's Undo."""
import os
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi import (app, check, connect_and_show_stations, find, find_all, press,  # noqa: E402
                   wait_for)

editor = app()
window = find(editor, "frame", "Morvek Editor")

tabs, page = connect_and_show_stations(window)
table = wait_for("the station rows", lambda: next(
    (t for t in find_all(page, "tree") + find_all(page, "table")
     if t.queryTable().nRows > 2), None))
grid = table.queryTable()
before = grid.nRows
ids = [grid.getAccessibleAt(r, 0).name for r in (0, 1)]
# A click on the first row (the keys go where the pointer is: no window
# manager here), then Shift+Down: two rows selected.
cell = grid.getAccessibleAt(0, 1).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
pyatspi.Registry.generateMouseEvent(cell.x + cell.width // 2, cell.y + cell.height // 2, "b1c")
wait_for("the first row selected", lambda: grid.nSelectedRows == 1)
pyatspi.Registry.generateKeyboardEvent(50, None, pyatspi.KEY_PRESS)  # Shift (its key code)
pyatspi.Registry.generateKeyboardEvent(0xff54, None, pyatspi.KEY_SYM)  # Down
pyatspi.Registry.generateKeyboardEvent(50, None, pyatspi.KEY_RELEASE)
wait_for("two rows selected", lambda: grid.nSelectedRows == 2)
check(grid.nSelectedRows == 2, "two rows are selected (%d)" % grid.nSelectedRows)
pyatspi.Registry.generateKeyboardEvent(0xffff, None, pyatspi.KEY_SYM)  # Delete

question = wait_for("the question", lambda: next(
    (d for d in find_all(editor, "dialog") + find_all(editor, "alert") if d.name == "Delete"), None))
texts = [l.name for l in find_all(question, "label")]
check(any(t.startswith("Delete 2 stations?") for t in texts), "one question for both: %r" % texts)
if os.environ.get("E2E_SHOT"):
    time.sleep(1.0)  # the box painted
    subprocess.run("xwd -root | convert xwd:- %s" % os.environ["E2E_SHOT"], shell=True)
press(find(question, "push button", "Delete"))
wait_for("the rows to go", lambda: grid.nRows == before - 2)
left = [grid.getAccessibleAt(r, 0).name for r in range(grid.nRows)]
check(not any(i in left for i in ids), "both stations %s left the list" % ids)
undo = wait_for("the undo command naming the step", lambda: next(
    (b for b in find_all(window, "push button")
     if b.name.startswith("Undo") and "deletion of 2 stations" in b.description), None))
check(True, "one step, named in Undo: " + undo.description)
