#!/usr/bin/env bash
# Fails when the English plural forms miss a counted text of the window's
# sources, or leave one unfinished: such a count would read "1 change(s)".
# Usage: check-translations.sh LUPDATE SOURCE_DIR
set -euo pipefail
lupdate=$1
src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$src/translations/morvek_en.ts" "$tmp/morvek_en.ts"
(cd "$src" && "$lupdate" -silent -pluralonly -locations none -no-obsolete -I . \
  app editors framework/widgets -ts "$tmp/morvek_en.ts") >/dev/null
status=0
if ! diff -u "$src/translations/morvek_en.ts" "$tmp/morvek_en.ts"; then
  echo "translations/morvek_en.ts is not up to date with the sources:" \
       "run 'cmake --build build --target update_translations' and write the new forms." >&2
  status=1
fi
if grep -n 'type="unfinished"' "$tmp/morvek_en.ts" >&2; then
  echo "translations/morvek_en.ts has counted texts without their English forms." >&2
  status=1
fi
exit $status
