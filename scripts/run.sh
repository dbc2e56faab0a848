#!/usr/bin/env bash
# Installs what is missing, builds, and starts the sandbox API server with
# sample data; it serves until Ctrl-C.
#   MORVEK_SANDBOX_PORT  port to try first (default 8080; a free one if taken)
#   MORVEK_SANDBOX_DATA  SQLite file to keep the data in (default: a temporary
#                        file, removed on exit)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j"$(nproc)" --target morvek-sandbox

RUN_DIR=$(mktemp -d "${TMPDIR:-/tmp}/morvek-run-XXXXXX")
DATA=${MORVEK_SANDBOX_DATA:-$RUN_DIR/sandbox.db}
PORT=${MORVEK_SANDBOX_PORT:-8080}
# Something answers on the port already: let the server pick a free one.
if (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null; then
  echo "Port $PORT is taken; using a free port instead."
  PORT=0
fi

"$BUILD_DIR/sandbox/morvek-sandbox" --port "$PORT" --seed --data "$DATA" >"$RUN_DIR/url" &
PID=$!
trap 'kill -TERM "$PID" 2>/dev/null || true' INT TERM
trap 'kill -TERM "$PID" 2>/dev/null || true; rm -rf "$RUN_DIR"' EXIT

for _ in $(seq 100); do
  [ -s "$RUN_DIR/url" ] && break
  if ! kill -0 "$PID" 2>/dev/null; then
    wait "$PID" || true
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
Try:  curl "${URL}call/getSession?user=demo&pass=demo"
Press Ctrl-C to stop.

INFO

# wait returns early when a trapped signal arrives; go on until the server
# has stopped.
while kill -0 "$PID" 2>/dev/null; do
  wait "$PID" || true
done
