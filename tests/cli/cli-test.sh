#!/usr/bin/env bash
# The programs' command lines, run as a user runs them: what each prints on
# standard output and standard error, and the exit status. With no display
# and an empty home of its own: --help and --version need neither, and leave
# no file behind.
#   cli-test.sh MORVEK_EDITOR MORVEK_SANDBOX VERSION
set -uo pipefail
EDITOR=$1 SANDBOX=$2 VERSION=$3
WORK=$(mktemp -d "${TMPDIR:-/tmp}/morvek-cli-XXXXXX")
trap 'rm -rf "$WORK"' EXIT

export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/config" XDG_DATA_HOME="$WORK/home/data"
export XDG_CACHE_HOME="$WORK/home/cache" XDG_RUNTIME_DIR="$WORK/home/runtime"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS
# An English desktop: the texts below are the English ones.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8
mkdir -p "$HOME"

passed=0 failed=0
fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}

# check NAME STATUS EXPECTED_OUT EXPECTED_ERR -- COMMAND...: runs COMMAND and
# compares its exit status and both outputs, byte for byte, with the
# expected ones (files).
check() {
  local name=$1 want_status=$2 want_out=$3 want_err=$4
  shift 5
  local status=0
  timeout 30 "$@" >"$WORK/out" 2>"$WORK/err" </dev/null || status=$?
  local ok=1
  if [ "$status" -ne "$want_status" ]; then
    fail "$name: exit status $status, expected $want_status"
    ok=0
  fi
  if ! cmp -s "$WORK/out" "$want_out"; then
    fail "$name: standard output differs (expected, then got):"
    diff "$want_out" "$WORK/out" | head -20
    ok=0
  fi
  if ! cmp -s "$WORK/err" "$want_err"; then
    fail "$name: standard error differs (expected, then got):"
    diff "$want_err" "$WORK/err" | head -20
    ok=0
  fi
  [ "$ok" -eq 1 ] && passed=$((passed + 1))
  return 0
}

: >"$WORK/empty"
printf 'morvek-editor %s\n' "$VERSION" >"$WORK/editor-version"
printf 'morvek-sandbox %s\n' "$VERSION" >"$WORK/sandbox-version"

# The help texts: taken from --help, then checked for what they must say.
timeout 30 "$EDITOR" --help >"$WORK/editor-help" 2>/dev/null </dev/null
timeout 30 "$SANDBOX" --help >"$WORK/sandbox-help" 2>/dev/null </dev/null
[ "$(head -n1 "$WORK/editor-help")" = "Usage: morvek-editor [options] [FILE]" ] ||
  fail "editor --help: first line is not the usage"
[ "$(head -n1 "$WORK/sandbox-help")" = "Usage: morvek-sandbox [options]" ] ||
  fail "sandbox --help: first line is not the usage"
for option in --help --version FILE; do
  grep -q -e "$option" "$WORK/editor-help" || fail "editor --help does not name $option"
done
for option in --help --version --port --bind --data --seed --synthetic --demo-user --demo-pass \
  --tls-cert --tls-key --fault --quiet; do
  grep -q -e "$option" "$WORK/sandbox-help" || fail "sandbox --help does not name $option"
done

# Misuse: one line saying what is wrong, then the usage, on standard error.
{ echo "morvek-editor: unknown option --bogus"; cat "$WORK/editor-help"; } >"$WORK/editor-bogus"
{ echo "morvek-editor: unknown option -geometry=1x1"; cat "$WORK/editor-help"; } >"$WORK/editor-bogus-qt"
{ echo "morvek-editor: more than one FILE given: a.xml and b.xml"; cat "$WORK/editor-help"; } \
  >"$WORK/editor-two-files"
{ echo "morvek-editor: option -platform needs a value"; cat "$WORK/editor-help"; } \
  >"$WORK/editor-no-value"
echo "morvek-sandbox: unknown option --bogus (see --help)" >"$WORK/sandbox-bogus"
echo "morvek-sandbox: --port needs a value" >"$WORK/sandbox-no-value"

E=$WORK
check "editor --version"           0 "$E/editor-version"  "$E/empty" -- "$EDITOR" --version
check "editor --help"              0 "$E/editor-help"     "$E/empty" -- "$EDITOR" --help
check "editor -h"                  0 "$E/editor-help"     "$E/empty" -- "$EDITOR" -h
check "editor FILE --version"      0 "$E/editor-version"  "$E/empty" -- "$EDITOR" saved.xml --version
check "editor Qt option --version" 0 "$E/editor-version"  "$E/empty" -- "$EDITOR" -style Fusion --version
check "editor --bogus"             2 "$E/empty" "$E/editor-bogus"      -- "$EDITOR" --bogus
check "editor --bogus --version"   2 "$E/empty" "$E/editor-bogus"      -- "$EDITOR" --bogus --version
check "editor -geometry=1x1"       2 "$E/empty" "$E/editor-bogus-qt"   -- "$EDITOR" -geometry=1x1
check "editor two files"           2 "$E/empty" "$E/editor-two-files"  -- "$EDITOR" a.xml b.xml
check "editor -platform"           2 "$E/empty" "$E/editor-no-value"   -- "$EDITOR" -platform
check "sandbox --version"          0 "$E/sandbox-version" "$E/empty" -- "$SANDBOX" --version
check "sandbox --help"             0 "$E/sandbox-help"    "$E/empty" -- "$SANDBOX" --help
check "sandbox -h"                 0 "$E/sandbox-help"    "$E/empty" -- "$SANDBOX" -h
check "sandbox --bogus"            2 "$E/empty" "$E/sandbox-bogus"     -- "$SANDBOX" --bogus
check "sandbox --port"             2 "$E/empty" "$E/sandbox-no-value"  -- "$SANDBOX" --port

# On a German or Russian desktop the help and the misuse speak its language
# (the translations are inside the program); the version line, the option
# names and the program's name stay as they are.
for language in de ru; do
  LANGUAGE=$language timeout 30 "$EDITOR" --help >"$WORK/help-$language" 2>/dev/null </dev/null
  first=$(head -n1 "$WORK/help-$language")
  case "$first" in
    "Usage: "* | "") fail "editor --help in $language: the usage is not translated: $first" ;;
    *"morvek-editor"*) passed=$((passed + 1)) ;;
    *) fail "editor --help in $language: the usage lost the program's name: $first" ;;
  esac
  for option in --help --version FILE; do
    grep -q -e "$option" "$WORK/help-$language" || fail "editor --help in $language does not name $option"
  done
  check "editor --version in $language" 0 "$E/editor-version" "$E/empty" -- \
    env LANGUAGE=$language "$EDITOR" --version
  LANGUAGE=$language timeout 30 "$EDITOR" --bogus >/dev/null 2>"$WORK/bogus-$language" </dev/null
  line=$(head -n1 "$WORK/bogus-$language")
  case "$line" in
    "morvek-editor: unknown option --bogus") fail "editor --bogus in $language: not translated" ;;
    "morvek-editor: "*"--bogus"*) passed=$((passed + 1)) ;;
    *) fail "editor --bogus in $language: $line" ;;
  esac
done

left=$(find "$HOME" -mindepth 1 | head -5)
if [ -n "$left" ]; then
  fail "the programs left files in the home directory:"
  echo "$left"
fi

echo "command line: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
