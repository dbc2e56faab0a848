#!/usr/bin/env bash
# The MIME type of saved transactions, installed with shared-mime-info's
# own tool into a private folder beside the system's definitions: a saved
# transaction is of that type whatever its name, and other XML files stay
# plain XML. The desktop's file managers ask GIO, which is asked here.
#   mime-test.sh SOURCE_DIR SAVED_TRANSACTION...
# Exits 77 (skipped) without update-mime-database or Python's GIO.
set -euo pipefail
SRC=$1
shift
PYTHON=
for p in /usr/bin/python3 python3; do
  if "$p" -c 'from gi.repository import Gio' 2>/dev/null; then
    PYTHON=$p
    break
  fi
done
if ! command -v update-mime-database >/dev/null || [ -z "$PYTHON" ] ||
  [ ! -f /usr/share/mime/packages/freedesktop.org.xml ]; then
  echo "update-mime-database, the system's MIME definitions or Python's GIO not found: skipped"
  exit 77
fi
WORK=$(mktemp -d "${TMPDIR:-/tmp}/morvek-mime-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/share/mime/packages" "$WORK/files"
cp /usr/share/mime/packages/freedesktop.org.xml "$SRC/packaging/morvek-editor.xml" \
  "$WORK/share/mime/packages/"
update-mime-database "$WORK/share/mime" >/dev/null 2>&1 || {
  update-mime-database "$WORK/share/mime"
  echo "FAIL: update-mime-database refused the definitions"
  exit 1
}
type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$SRC/packaging/morvek-editor.xml")

failed=0
expect() { # FILE TYPE
  local got
  got=$(XDG_DATA_DIRS="$WORK/share" XDG_DATA_HOME="$WORK/none" "$PYTHON" -c '
import sys
from gi.repository import Gio
name = sys.argv[1]
print(Gio.content_type_guess(name, open(name, "rb").read())[0])' "$1")
  if [ "$got" = "$2" ]; then
    echo "ok: $(basename "$1") is $got"
  else
    echo "FAIL: $(basename "$1") is $got, expected $2"
    failed=1
  fi
}
for saved in "$@"; do
  cp "$saved" "$WORK/files/saved.xml"
  expect "$WORK/files/saved.xml" "$type"
  cp "$saved" "$WORK/files/renamed-without-extension"
  expect "$WORK/files/renamed-without-extension" "$type"
done
printf '<?xml version="1.0" encoding="UTF-8"?>\n<Config class="TConfig"/>\n' >"$WORK/files/config.xml"
expect "$WORK/files/config.xml" application/xml
printf '<?xml version="1.0"?>\n<!-- morvek-transaction -->\n<other/>\n' >"$WORK/files/other.xml"
expect "$WORK/files/other.xml" application/xml
exit "$failed"
