#!/usr/bin/env bash
# Runs one key script headless on a fresh data folder and checks what it printed.
# Directives in the script's comments:
#   #! args: ARGS...        extra command-line arguments (after --headless --data-dir --script)
#   #! fixture: NAME        copies tests/scripts/fixtures/NAME/ into the data folder first (one
#                           line a fixture, copied in order)
#   #! exit: N              the exit status wanted (0 when not given)
#   #! stdout-has: TEXT     TEXT must be in the output
#   #! stdout-lacks: TEXT   TEXT must not be in the output
#   #! file-has: PATH TEXT  the data folder's file PATH must contain TEXT
#   #! file-missing: PATH   the data folder must not hold PATH
#   #! file-equals: PATH FIXTURE_FILE   the data folder's file PATH must be byte for byte
#                           tests/scripts/fixtures/FIXTURE_FILE
set -u
binary=$1
script=$2
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

directive() { sed -n "s/^#! $1: //p" "$script"; }

while IFS= read -r fixture; do
  [ -z "$fixture" ] && continue
  cp -r "$here/fixtures/$fixture/." "$data/"
done < <(directive fixture)
read -r -a extra <<<"$(directive args)"
want_exit=$(directive exit)
want_exit=${want_exit:-0}

output=$(cd "$data" && "$binary" --headless --data-dir "$data" --script "$script" "${extra[@]}" 2>&1)
status=$?
fail=0
if [ "$status" != "$want_exit" ]; then
  echo "exit status $status, wanted $want_exit"
  fail=1
fi
while IFS= read -r text; do
  [ -z "$text" ] && continue
  if ! grep -qF -- "$text" <<<"$output"; then echo "output lacks: $text"; fail=1; fi
done < <(directive stdout-has)
while IFS= read -r text; do
  [ -z "$text" ] && continue
  if grep -qF -- "$text" <<<"$output"; then echo "output has: $text"; fail=1; fi
done < <(directive stdout-lacks)
while IFS= read -r line; do
  [ -z "$line" ] && continue
  path=${line%% *}
  text=${line#* }
  if ! grep -qF -- "$text" "$data/$path" 2>/dev/null; then echo "$path lacks: $text"; fail=1; fi
done < <(directive file-has)
while IFS= read -r path; do
  [ -z "$path" ] && continue
  if [ -e "$data/$path" ]; then echo "$path should not be there"; fail=1; fi
done < <(directive file-missing)
while IFS= read -r line; do
  [ -z "$line" ] && continue
  path=${line%% *}
  want=${line#* }
  if ! cmp -s "$data/$path" "$here/fixtures/$want"; then
    echo "$path differs from fixtures/$want:"
    diff <(cat -A "$here/fixtures/$want") <(cat -A "$data/$path" 2>&1)
    fail=1
  fi
done < <(directive file-equals)
if [ "$fail" != 0 ]; then
  echo "--- output of $script"
  echo "$output"
fi
exit "$fail"
