#!/usr/bin/env bash
# Installs what is missing, builds, starts the sandbox API server with sample
# data on a free loopback port, and starts the editor with a private
# configuration that points at it (user "demo"; the password is "demo").
# Closing the editor stops the sandbox.
#   MORVEK_SANDBOX_PORT  port to use (default: a free one)
#   MORVEK_SANDBOX_DATA  SQLite file to keep the sandbox's data in (default: a
#                        temporary file, removed on exit)
#   MORVEK_NO_EDITOR=1   start only the sandbox and serve until Ctrl-C
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j"$(nproc)" --target morvek-sandbox morvek-editor

RUN_DIR=$(mktemp -d "${TMPDIR:-/tmp}/morvek-run-XXXXXX")
DATA=${MORVEK_SANDBOX_DATA:-$RUN_DIR/sandbox.db}
PORT=${MORVEK_SANDBOX_PORT:-0}

"$BUILD_DIR/sandbox/morvek-sandbox" --port "$PORT" --seed --data "$DATA" >"$RUN_DIR/url" \
  2>"$RUN_DIR/sandbox.log" &
PID=$!
trap 'kill -TERM "$PID" 2>/dev/null || true' INT TERM
trap 'kill -TERM "$PID" 2>/dev/null || true; wait "$PID" 2>/dev/null || true; rm -rf "$RUN_DIR"' EXIT

for _ in $(seq 100); do
  [ -s "$RUN_DIR/url" ] && break
  if ! kill -0 "$PID" 2>/dev/null; then
    wait "$PID" || true
    cat "$RUN_DIR/sandbox.log" >&2
    echo "The sandbox server did not start." >&2
    exit 1
  fi
  sleep 0.1
done
URL=$(head -n 1 "$RUN_DIR/url")

cat <<INFO

The Morvek sandbox API server is running.
  API base URL:  $URL
  Demo account:  user "demo", password "demo"
  Data file:     $DATA
INFO

if [ "${MORVEK_NO_EDITOR:-0}" = 1 ]; then
  echo "Press Ctrl-C to stop."
  while kill -0 "$PID" 2>/dev/null; do wait "$PID" || true; done
  exit 0
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to show the editor on (DISPLAY is not set)." >&2
  echo "Run it from a desktop session, or start only the sandbox with MORVEK_NO_EDITOR=1." >&2
  exit 1
fi

# The editor's own settings stay untouched: this run has a configuration
# directory of its own, and the password is not remembered.
mkdir -p "$RUN_DIR/config/morvek-editor"
cat >"$RUN_DIR/config/morvek-editor/config.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<Config class="TConfig">
  <APIURL>$URL</APIURL>
  <StorePassword>False</StorePassword>
  <UserName>demo</UserName>
</Config>
XML

cat <<INFO
Starting Morvek Editor: type the password "demo", press Connect, then
Refresh, and open the "Stations" tab. Closing the editor stops the sandbox.

INFO
XDG_CONFIG_HOME="$RUN_DIR/config" "$BUILD_DIR/app/morvek-editor" || true
