#!/usr/bin/env bash
# The programs' icons hold an image for every size Windows asks for at 100 %, 125 %
# and 150 % (16, 20, 24 px small; 32, 40, 48 px large) and the 256 px one, so that
# none is shrunk or blown up from another.
#   icon_sizes.sh ICON.ico...
set -euo pipefail
want="16 20 24 32 40 48 256"
status=0
for ico in "$@"; do
  have=$(identify -format '%w\n' "$ico" | sort -n | tr '\n' ' ' | sed 's/ $//')
  if [[ $have == "$want" ]]; then
    echo "ok: $(basename "$ico") holds $have"
  else
    echo "FAIL: $(basename "$ico") holds $have, not $want"
    status=1
  fi
done
exit $status
