#!/usr/bin/env bash
# Runs every key script with the preload shim recording the program's file calls, then checks
# that each save flushed its file before the rename and its folder after it.
#   check_save_order.sh CALCULIA SHIM SCRIPT...
set -u
binary=$1
shim=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
for script in "$@"; do
  name=$(basename "$script" .script)
  logs="$work/logs/$name"
  mkdir -p "$logs"
  # run_script.sh starts its program as one word: this one preloads the shim into it alone.
  wrapper="$work/calculia-$name"
  printf '#!/bin/sh\nLD_PRELOAD=%s CALC_IO_LOG=%s ASAN_OPTIONS=${ASAN_OPTIONS:-}:verify_asan_link_order=0 exec %s "$@"\n' \
    "$shim" "$logs" "$binary" >"$wrapper"
  chmod +x "$wrapper"
  if ! out=$("$here/../scripts/run_script.sh" "$wrapper" "$script" 2>&1); then
    echo "$name: the script failed under the shim:"
    echo "$out"
    fail=1
  fi
done
python3 "$here/check_save_order.py" "$work/logs" || fail=1
exit $fail
