#!/usr/bin/env bash
# Fails when a translation misses a text of the sources, keeps one they no
# longer have, or leaves one unfinished: the window would show English
# there, or, for the English plural forms, "1 change(s)".
# Usage: check-translations.sh LUPDATE SOURCE_DIR
set -euo pipefail
lupdate=$1
src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$src"/translations/morvek_*.ts "$tmp/"
bash "$src/scripts/update-translations.sh" "$lupdate" "$src" "$tmp"
status=0
for file in "$src"/translations/morvek_*.ts; do
  name=$(basename "$file")
  if ! diff -u "$file" "$tmp/$name"; then
    echo "translations/$name is not up to date with the sources: run" \
         "'cmake --build build --target update_translations' and translate the new texts." >&2
    status=1
  fi
  if grep -n 'type="unfinished"' "$tmp/$name" >&2; then
    echo "translations/$name has texts without their translation." >&2
    status=1
  fi
done
exit $status
