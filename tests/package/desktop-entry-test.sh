#!/usr/bin/env bash
# The desktop entry: it validates, opens the files of the MIME type that
# packaging/morvek-editor.xml defines (handing the file to the program), and
# names the window class the program's windows carry (Qt's class is the
# application name that the program sets), so a desktop ties the running
# window to the entry.
#   desktop-entry-test.sh SOURCE_DIR
set -euo pipefail
SRC=$1
ENTRY="$SRC/app/org.morvek.Editor.desktop"
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
key() { sed -n "s/^$1=//p" "$ENTRY"; }

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$ENTRY" || fail "desktop-file-validate"
else
  echo "desktop-file-validate not found: that check is skipped"
fi

type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$SRC/packaging/morvek-editor.xml")
[ -n "$type" ] || fail "packaging/morvek-editor.xml defines no MIME type"
[ "$(key MimeType)" = "$type;" ] || fail "MimeType is '$(key MimeType)', expected '$type;'"
case "$(key Exec)" in
*%f* | *%F* | *%u* | *%U*) ;;
*) fail "Exec '$(key Exec)' passes no file to the program" ;;
esac

app=$(sed -n 's/.*setApplicationName("\([^"]*\)").*/\1/p' "$SRC/app/Application.cpp")
[ -n "$app" ] || fail "no application name found in app/Application.cpp"
[ "$(key StartupWMClass)" = "$app" ] ||
  fail "StartupWMClass is '$(key StartupWMClass)', the windows' class is '$app'"
# Wayland ties a window to its entry by the desktop file name instead.
desktop=$(sed -n 's/.*setDesktopFileName("\([^"]*\)").*/\1/p' "$SRC/app/Application.cpp")
[ "$desktop.desktop" = "$(basename "$ENTRY")" ] ||
  fail "the program names the desktop file '$desktop', the entry is $(basename "$ENTRY")"

[ "$failed" -eq 0 ] && echo "desktop entry: all checks passed"
exit "$failed"
