#!/usr/bin/env bash
# Brings the translation sources up to date with the program's texts: the
# window's (tr, QCoreApplication::translate) and the core's (LKTranslate,
# LK_TRANSLATE_NOOP). New texts come in unfinished, for a translator; texts
# gone from the sources go. English is the source language and keeps only
# its plural forms.
# Usage: update-translations.sh LUPDATE SOURCE_DIR [TS_DIR]
set -euo pipefail
lupdate=$1
src=$2
ts=${3:-$src/translations}
folders=(app editors framework model schedule session transaction)
options=(-silent -locations none -no-obsolete -I .
         -tr-function-alias translate+=LKTranslate,QT_TRANSLATE_NOOP+=LK_TRANSLATE_NOOP)
cd "$src"
"$lupdate" "${options[@]}" -pluralonly "${folders[@]}" -ts "$ts/morvek_en.ts" >/dev/null
for file in "$ts"/morvek_*.ts; do
  [ "$(basename "$file")" = morvek_en.ts ] && continue
  "$lupdate" "${options[@]}" "${folders[@]}" -ts "$file" >/dev/null
done
