#!/usr/bin/env bash
# The Debian package, made from the built tree by CPack (what the "package"
# target runs once everything is built): its control fields, its file list,
# its dependencies against the libraries its programs load, the validators
# (desktop entry, AppStream metadata, MIME definition, manual pages,
# lintian), the desktop integration (the entry's MIME type and window class,
# the metadata's address, licence, release and screenshot, the scalable
# icon, the user guide), and the unpacked programs' command lines.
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
  echo ./usr/share/doc/morvek-editor/user-guide.html
  echo ./usr/share/doc/morvek-editor/user-guide_de.html
  echo ./usr/share/doc/morvek-editor/user-guide_ru.html
  echo ./usr/share/mime/packages/morvek-editor.xml
  echo ./usr/share/morvek-editor/screenshots/main-window.png
  echo ./usr/share/icons/hicolor/scalable/apps/morvek-editor.svg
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

# Desktop integration, as installed.
ROOT="$WORK/root/usr/share"
entry() { sed -n "s/^$1=//p" "$ROOT/applications/org.morvek.Editor.desktop"; }
mime_type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$ROOT/mime/packages/morvek-editor.xml")
[ -n "$mime_type" ] || fail "the MIME definition names no type"
[ "$(entry MimeType)" = "$mime_type;" ] || fail "the desktop entry's MimeType is '$(entry MimeType)'"
[ "$(entry StartupWMClass)" = morvek-editor ] ||
  fail "the desktop entry's StartupWMClass is '$(entry StartupWMClass)'"
grep -q '<root-XML namespaceURI="" localName="morvek-transaction"/>' \
  "$ROOT/mime/packages/morvek-editor.xml" || fail "the MIME definition misses the saved files' root"
METAINFO="$ROOT/metainfo/org.morvek.Editor.metainfo.xml"
grep -q '@[A-Z_]*@' "$METAINFO" && fail "the metainfo keeps unfilled @names@: $(grep -o '@[A-Z_]*@' "$METAINFO" | sort -u)"
grep -q "<release version=\"$VERSION\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"/>" "$METAINFO" ||
  fail "the metainfo has no release $VERSION with a date"
grep -q '<project_license>[^<]' "$METAINFO" || fail "the metainfo names no project licence"
grep -q '<metadata_license>CC0-1.0</metadata_license>' "$METAINFO" || fail "the metainfo's own licence"
url=$(sed -n 's:.*<url type="homepage">\([^<]*\)</url>.*:\1:p' "$METAINFO")
[ -n "$url" ] || fail "the metainfo has no homepage"
grep -q "<image type=\"source\"[^>]*>${url}screenshots/main-window.png</image>" "$METAINFO" ||
  fail "the metainfo's screenshot is not the installed one at the project's address"
shot="$ROOT/morvek-editor/screenshots/main-window.png"
size=$(file -b "$shot" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1 \2/p')
[ -n "$size" ] || fail "the screenshot is no PNG: $(file -b "$shot")"
read -r width height <<<"$size"
grep -q "<image type=\"source\" width=\"$width\" height=\"$height\">" "$METAINFO" ||
  fail "the metainfo's screenshot size differs from the picture's ($width x $height)"
file -b "$ROOT/icons/hicolor/scalable/apps/morvek-editor.svg" | grep -q SVG ||
  fail "the scalable icon is no SVG"
grep -q "Keyboard shortcuts" "$ROOT/doc/morvek-editor/user-guide.html" || fail "the user guide"
for guide in user-guide user-guide_de user-guide_ru; do
  cmp -s "$ROOT/doc/morvek-editor/$guide.html" "$SRC/app/help/$guide.html" ||
    fail "the installed $guide.html is not the one the program shows"
done
if command -v update-mime-database >/dev/null; then
  mkdir -p "$WORK/mime/packages"
  cp "$ROOT/mime/packages/morvek-editor.xml" "$WORK/mime/packages/"
  update-mime-database "$WORK/mime" >"$WORK/mime.log" 2>&1 || {
    cat "$WORK/mime.log"
    fail "update-mime-database refused the MIME definition"
  }
  grep -q "^$mime_type:\*\.xml$" "$WORK/mime/globs" || fail "no *.xml glob for $mime_type"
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
