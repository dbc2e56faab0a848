#!/usr/bin/env bash
# Runs a command against a real gnome-keyring on a private D-Bus session,
# with a private HOME so no real keyring is touched. The command sees
# MORVEK_PRIVATE_KEYRING=1, which the secret-store tests require before they
# write or clear anything.
set -euo pipefail

for tool in dbus-run-session gnome-keyring-daemon; do
  if ! command -v "$tool" >/dev/null; then
    echo "with-keyring.sh: $tool is missing (install dbus and gnome-keyring)" >&2
    exit 1
  fi
done

tmp=$(mktemp -d)
# Not exec'd below, so this runs when the session ends.
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" XDG_DATA_HOME="$tmp/home/.local/share"
export XDG_CONFIG_HOME="$tmp/home/.config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
export MORVEK_PRIVATE_KEYRING=1
unset MORVEK_EXPECT_NO_STORE

# --login creates the login keyring with a known password and leaves it
# unlocked, so it serves as the default collection without any prompt.
dbus-run-session -- bash -c '
  set -e
  printf pw | gnome-keyring-daemon --daemonize --login >/dev/null
  eval "$(gnome-keyring-daemon --start --components=secrets)"
  export GNOME_KEYRING_CONTROL
  "$@"' keyring-session "$@"
