#!/usr/bin/env bash
# The commit-msg hook: which messages it lets through and which it refuses.
# Usage: commit_msg_test.sh HOOK
set -uo pipefail
hook="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
long73="$(printf 'x%.0s' $(seq 73))"
long72="$(printf 'x%.0s' $(seq 72))"
cyrillic72="$(printf 'ж%.0s' $(seq 72))"   # 72 characters, 144 bytes
# expected status | message (printf format)
cases=(
  "0|Short subject\n\nA body line that is much longer than seventy-two characters is fine here.\n"
  "0|$long72\n"
  "1|$long73\n"
  "0|$cyrillic72\n"
  "1|${cyrillic72}ж\n"
  "0|# a comment line that is longer than seventy-two characters is passed over entirely\n\nShort\n"
  "1|\n\n$long73\n"
  "0|$long72\r\n"
  "0|fixup! $long73\n"
  "0|"
)
for c in "${cases[@]}"; do
  expected="${c%%|*}"
  printf "${c#*|}" > "$work/msg"
  "$hook" "$work/msg" 2>/dev/null
  status=$?
  if [ "$status" != "$expected" ]; then
    echo "FAIL: status $status, expected $expected, for: ${c#*|}"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
