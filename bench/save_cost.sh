#!/usr/bin/env bash
# What it costs that every save reaches the disk (each file flushed before its rename, its
# folder after): a whole scripted activity headless, on a fresh data folder each time (a new
# child's disks made, a Problems activity stopped and saved, two printouts from the parent
# options), timed as whole runs. With a second program (a build without the flushes) the two
# take turns and both medians are told.
#   bench/save_cost.sh [CALCULIA [RUNS [OTHER_CALCULIA]]]
# The data folders are made under TMPDIR: point it at the disk to measure (a tmpfs flushes for
# nothing).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
first=${1:-build/calculia}
runs=${2:-20}
second=${3:-}

activity() {
  local data
  data=$(mktemp -d)
  "$1" --headless --data-dir "$data" --script "$here/activity_problems.script" >/dev/null
  "$1" --headless --data-dir "$data" --program PARENTS \
    --script "$here/activity_printing.script" >/dev/null
  rm -rf "$data"
}

# Milliseconds of one activity, to a tenth.
timed() {
  local start end
  start=$(date +%s%N)
  activity "$1"
  end=$(date +%s%N)
  echo $(((end - start) / 100000))
}

median() { sort -n | awk '{ a[NR] = $1 } END { m = a[int((NR + 1) / 2)]; printf "%d.%d", m / 10, m % 10 }'; }

activity "$first"  # warm-up
[ -n "$second" ] && activity "$second"
: >"${TMPDIR:-/tmp}/save_cost.$$.a"
: >"${TMPDIR:-/tmp}/save_cost.$$.b"
for _ in $(seq "$runs"); do
  timed "$first" >>"${TMPDIR:-/tmp}/save_cost.$$.a"
  [ -n "$second" ] && timed "$second" >>"${TMPDIR:-/tmp}/save_cost.$$.b"
done
echo "$first: median $(median <"${TMPDIR:-/tmp}/save_cost.$$.a") ms a whole activity ($runs runs)"
if [ -n "$second" ]; then
  echo "$second: median $(median <"${TMPDIR:-/tmp}/save_cost.$$.b") ms a whole activity ($runs runs)"
fi
rm -f "${TMPDIR:-/tmp}/save_cost.$$.a" "${TMPDIR:-/tmp}/save_cost.$$.b"
