#!/usr/bin/env bash
# Includes go downward only: app -> editors -> framework/widgets -> session
# -> schedule -> transaction -> model -> framework (the session needs nothing
# of the schedule, the link checks hold it to that). A file may include its own folder and
# any folder below it; Qt stays out of the folders below framework/widgets.
# Prints every include that goes up (or Qt below the GUI) and fails then.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

find app editors framework session schedule transaction model -type f \( -name '*.h' -o -name '*.cpp' \) |
  sort | xargs grep -HE '^[[:space:]]*#[[:space:]]*include' |
  awk '
    function folder(path) {
      if (path ~ /^framework\/widgets\//) return "framework/widgets"
      if (index(path, "/") == 0) return ""
      return substr(path, 1, index(path, "/") - 1)
    }
    BEGIN {
      rank["app"] = 8; rank["editors"] = 7; rank["framework/widgets"] = 6; rank["session"] = 5
      rank["schedule"] = 4; rank["transaction"] = 3; rank["model"] = 2; rank["framework"] = 1
    }
    {
      file = substr($0, 1, index($0, ":") - 1)
      if (!match($0, /["<][^">]+[">]/)) next
      included = substr($0, RSTART + 1, RLENGTH - 2)
      from = rank[folder(file)] + 0
      to = rank[folder(included)] + 0
      if (to > from) { print file " includes " included ", a folder above its own"; bad = 1 }
      if (from >= 1 && from <= 5 && included ~ /^Q/) {
        print file " includes " included ": Qt belongs to the GUI folders"; bad = 1
      }
    }
    END { exit bad }'
