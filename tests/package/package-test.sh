#!/usr/bin/env bash
# The Debian package, made from the built tree by CPack (what the "package"
# target runs once everything is built): its control fields, its file list,
# its dependencies against the libraries its programs load, the validators
# (desktop entry, AppStream metadata, manual pages, lintian), and the
# unpacked programs' command lines.
#   package-test.sh CPACK BUILD_DIR SOURCE_DIR VERSION
# Exits 77 (skipped) where dpkg-deb is missing.
set -euo pipefail
CPACK=$1 BUILD=$2 SRC=$3 VERSION=$4

if ! command -v dpkg-deb >/dev/null; then
  echo "dpkg-deb not found: the package test is skipped"
  exit 77
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/morvek-package-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

if ! "$CPACK" --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1; then
  cat "$WORK/cpack.log"
  echo "FAIL: cpack did not make the package"
  exit 1
fi
ARCH=$(dpkg --print-architecture)
DEB="$WORK/out/morvek-editor_${VERSION}_${ARCH}.deb"
if [ ! -f "$DEB" ]; then
  ls "$WORK/out"
  echo "FAIL: no $(basename "$DEB")"
  exit 1
fi
echo "package: $(basename "$DEB")"

# Control fields: the version is the project's one number.
field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = morvek-editor ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$VERSION" ] || fail "Version is '$(field Version)', expected $VERSION"
[ "$(field Architecture)" = "$ARCH" ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"

# The file list, exactly: the icons at every size the sources have.
{
  echo ./usr/bin/morvek-editor
  echo ./usr/bin/morvek-sandbox
  echo ./usr/share/applications/org.morvek.Editor.desktop
  echo ./usr/share/metainfo/org.morvek.Editor.metainfo.xml
  echo ./usr/share/man/man1/morvek-editor.1.gz
  echo ./usr/share/man/man1/morvek-sandbox.1.gz
  echo ./usr/share/doc/morvek-editor/copyright
  echo ./usr/share/doc/morvek-editor/changelog.gz
  for icon in "$SRC"/app/icons/morvek-editor-*.png; do
    size=$(basename "$icon" .png)
    size=${size#morvek-editor-}
    echo "./usr/share/icons/hicolor/${size}x${size}/apps/morvek-editor.png"
  done
} | sort >"$WORK/expected-files"
dpkg-deb -c "$DEB" >"$WORK/contents"
awk '$1 ~ /^-/ {print $6}' "$WORK/contents" | sort >"$WORK/files"
if ! diff -u "$WORK/expected-files" "$WORK/files"; then
  fail "the package's files differ from the expected list (above)"
fi
awk '$2 != "root/root" {print}' "$WORK/contents" >"$WORK/not-root"
[ ! -s "$WORK/not-root" ] || fail "entries not owned by root: $(cat "$WORK/not-root")"
awk '$1 ~ /^-/ && $6 ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x" {print}
     $1 ~ /^-/ && $6 !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--" {print}' \
  "$WORK/contents" >"$WORK/bad-modes"
[ ! -s "$WORK/bad-modes" ] || fail "files with unexpected modes: $(cat "$WORK/bad-modes")"

dpkg-deb -x "$DEB" "$WORK/root"

# Dependencies: exactly the packages that hold the libraries the programs
# load (what dpkg-shlibdeps finds), each present; none added by hand.
field Depends | tr ',' '\n' | sed 's/([^)]*)//g; s/|/\n/g' | tr -d ' ' | sed '/^$/d' |
  sort -u >"$WORK/depends"
echo "depends: $(paste -sd' ' "$WORK/depends")"
: >"$WORK/needed-packages"
for program in "$WORK"/root/usr/bin/*; do
  if readelf -d "$program" | grep -q -E '\((RPATH|RUNPATH)\)'; then
    fail "$(basename "$program") carries a library search path"
  fi
  for lib in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    owners=$( (dpkg -S "*/$lib" 2>/dev/null || true) | awk -F': ' -v lib="$lib" '
      { p = $2; if (substr(p, length(p) - length(lib)) == "/" lib) print $1 }' |
      tr ',' '\n' | sed 's/:.*//; s/ //g' | sort -u)
    if [ -z "$owners" ]; then
      fail "$(basename "$program") needs $lib, which no installed package holds"
      continue
    fi
    echo "$owners" >>"$WORK/needed-packages"
    if ! grep -qxF -f <(echo "$owners") "$WORK/depends"; then
      fail "$(basename "$program") needs $lib ($(echo $owners)), which Depends does not name"
    fi
  done
done
sort -u -o "$WORK/needed-packages" "$WORK/needed-packages"
extra=$(comm -23 "$WORK/depends" "$WORK/needed-packages")
[ -z "$extra" ] || fail "Depends names packages the programs do not load: $extra"
grep -qx libqt6widgets6 "$WORK/depends" || fail "Depends lacks Qt Widgets"
grep -qx libsqlite3-0 "$WORK/depends" || fail "Depends lacks SQLite (the sandbox)"

# The unpacked programs, run as installed.
if ! bash "$SRC/tests/cli/cli-test.sh" "$WORK/root/usr/bin/morvek-editor" \
  "$WORK/root/usr/bin/morvek-sandbox" "$VERSION"; then
  fail "the unpacked programs' command lines (above)"
fi

# Validators; each is skipped, saying so, where its tool is missing.
validate() {
  local tool=$1
  shift
  if ! command -v "$tool" >/dev/null; then
    echo "$tool not found: that check is skipped"
    return 0
  fi
  if ! "$tool" "$@" >"$WORK/validate.log" 2>&1; then
    cat "$WORK/validate.log"
    fail "$tool $*"
  fi
}
validate desktop-file-validate "$WORK/root/usr/share/applications/org.morvek.Editor.desktop"
validate appstreamcli validate --no-net "$WORK/root/usr/share/metainfo/org.morvek.Editor.metainfo.xml"
for page in "$WORK"/root/usr/share/man/man1/*.1.gz; do
  if command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  fi
done

# lintian: neither errors nor warnings (its information tags are printed).
if command -v lintian >/dev/null; then
  lintian --no-cfg --display-info "$DEB" >"$WORK/lintian.log" 2>&1 || true
  echo "lintian:"
  sed 's/^/  /' "$WORK/lintian.log"
  while read -r severity _ tag _; do
    case "$severity" in
    E: | W:) fail "lintian $severity $tag" ;;
    esac
  done <"$WORK/lintian.log"
else
  echo "lintian not found: that check is skipped"
fi

[ "$failed" -eq 0 ] && echo "package: all checks passed"
exit "$failed"
