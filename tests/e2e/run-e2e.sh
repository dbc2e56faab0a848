#!/usr/bin/env bash
# Runs the real morvek-editor under Xvfb against a sandbox server and drives
# it the way assistive technology does (AT-SPI): every control is found by
# its role and name, nothing by screen position. Arguments after the script
# are passed to the editor.
#   run-e2e.sh MORVEK_EDITOR MORVEK_SANDBOX SCRIPT.py [EDITOR ARGUMENT...]
set -euo pipefail
EDITOR=$1 SANDBOX=$2 SCRIPT=$3
shift 3
WORK=$(mktemp -d "${TMPDIR:-/tmp}/morvek-e2e-XXXXXX")
cleanup() {
  [ -n "${SANDBOX_PID:-}" ] && kill "$SANDBOX_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and tells it.
exec 5>"$WORK/display"
Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$WORK/display")"

"$SANDBOX" --seed --port 0 --quiet >"$WORK/url" 2>"$WORK/sandbox.log" &
SANDBOX_PID=$!
for _ in $(seq 100); do [ -s "$WORK/url" ] && break; sleep 0.1; done
URL=$(head -n1 "$WORK/url")

# A private configuration: the sandbox's address and the demo account.
mkdir -p "$WORK/config/morvek-editor" "$WORK/runtime"
chmod 700 "$WORK/runtime"
cat >"$WORK/config/morvek-editor/config.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<Config class="TConfig"><APIURL>$URL</APIURL><StorePassword>False</StorePassword><UserName>demo</UserName></Config>
XML

# The desktop's language: English unless MORVEK_E2E_LANGUAGE names another
# (the scripts then look for the translated names).
case "${MORVEK_E2E_LANGUAGE:-en}" in
  de) desktop_locale=de_DE.UTF-8 ;;
  ru) desktop_locale=ru_RU.UTF-8 ;;
  *) desktop_locale=C.UTF-8 ;;
esac
unset LC_ALL LC_MESSAGES
export LANGUAGE="${MORVEK_E2E_LANGUAGE:-en}" LANG="$desktop_locale"
export XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime" HOME="$WORK"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb
export MORVEK_EDITOR="$EDITOR" MORVEK_SANDBOX_URL="$URL" MORVEK_E2E_WORK="$WORK"
exec 5>&-
status=0
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  sleep 0.5
  "$MORVEK_EDITOR" "$@" >"$MORVEK_E2E_WORK/editor.log" 2>&1 &
  echo $! >"$MORVEK_E2E_WORK/editor.pid"
  /usr/bin/python3 "$0"; status=$?
  # The editor writes its settings and state as it ends: the work folder is
  # removed only once it has (killed outright after ten seconds).
  pid=$(cat "$MORVEK_E2E_WORK/editor.pid")
  kill "$pid" 2>/dev/null
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
  wait "$pid" 2>/dev/null
  exit $status
 ' "$SCRIPT" "$@" >"$WORK/steps.log" 2>&1 || status=$?
grep -v -e "dbus-daemon" -e "SpiRegistry" "$WORK/steps.log" || true
if [ "$status" -ne 0 ]; then
  echo "--- editor output:"
  cat "$WORK/editor.log"
fi
exit "$status"
