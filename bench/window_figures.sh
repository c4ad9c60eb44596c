#!/usr/bin/env bash
# Prints the window's three figures on a virtual display: the first frame (process start to
# the first frame shown, best of five runs), resident memory at the operation menu, and CPU
# while the menu waits with no key. Peer tutors that are installed are measured the same way,
# for comparison (their first window is when it is mapped).
# usage: bench/window_figures.sh [CALCULIA] [IDLE_SECONDS] [CALCULIA_OPTIONS]
#   e.g. bench/window_figures.sh build/calculia 20 --accelerated
set -euo pipefail
binary=${1:-build/calculia}
idle_s=${2:-20}
options=${3:-}
settle_s=5  # the greeting has played and the operation menu waits
# Debian puts games, tutors among them, in /usr/games, which not every PATH holds.
case ":$PATH:" in *:/usr/games:*) ;; *) export PATH="$PATH:/usr/games" ;; esac

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "Xvfb and xdotool are needed (scripts/install-deps.sh installs them)"
  exit 1
fi
binary=$(realpath "$binary")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/session" <<'EOF_SESSION'
#!/usr/bin/env bash
# Inside the virtual display: NAME COMMAND... for each program measured.
set -uo pipefail
work=$1 idle_s=$2 settle_s=$3 binary=$4 options=$5
shift 5
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mb() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
report() {  # NAME FIRST_MS PID
  local name=$1 first_ms=$2 pid=$3
  sleep "$settle_s"
  local rss ticks_before ticks_after
  rss=$(rss_mb "$pid")
  ticks_before=$(cpu_ticks "$pid")
  sleep "$idle_s"
  ticks_after=$(cpu_ticks "$pid")
  local cpu
  cpu=$(awk -v t=$((ticks_after - ticks_before)) -v hz="$(getconf CLK_TCK)" -v s="$idle_s" \
    'BEGIN {printf "%.2f", t / hz / s * 100}')
  printf '%-14s first window %6s ms   resident %6s MB   idle CPU %5s %%\n' \
    "$name" "$first_ms" "$rss" "$cpu"
}

# Calculia: the best of five starts to the first frame (after a run that makes the data
# folder), then one run left at its menu.
best=""
"$binary" --data-dir "$work/data" --headless >/dev/null 2>&1
for run in 1 2 3 4 5; do
  rm -f "$work/first"
  start=$(now_ms)
  CALC_FIRST_FRAME_FILE="$work/first" "$binary" --data-dir "$work/data" $options >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 2000); do
    if [ -s "$work/first" ]; then break; fi
    sleep 0.01
  done
  kill "$pid"
  wait "$pid" 2>/dev/null
  took=$(( $(cat "$work/first") - start ))
  if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
done
"$binary" --data-dir "$work/data" $options >/dev/null 2>&1 &
pid=$!
report "calculia $options" "$best" "$pid"
kill "$pid"
wait "$pid" 2>/dev/null

# Peers: the time until their first window is mapped.
while [ $# -gt 0 ]; do
  name=$1 command=$2
  shift 2
  start=$(now_ms)
  $command >/dev/null 2>&1 &
  pid=$!
  first="-"
  for _ in $(seq 1 3000); do
    if xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
      first=$(( $(now_ms) - start ))
      break
    fi
    sleep 0.005
  done
  report "$name" "$first" "$pid"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
done
EOF_SESSION
chmod +x "$work/session"

peers=()
if command -v tuxmath >/dev/null; then peers+=(tuxmath "tuxmath --windowed --nosound"); fi
if command -v gcompris-qt >/dev/null; then
  peers+=(gcompris-qt "gcompris-qt --software-renderer")
fi
if command -v kbruch >/dev/null; then peers+=(kbruch kbruch); fi
for peer in tuxmath gcompris-qt kbruch; do
  command -v "$peer" >/dev/null || echo "$peer is not installed: not measured"
done

XDG_DATA_HOME="$work/xdg" "$(dirname "$0")/../scripts/own_display.sh" \
  "$work/session" "$work" "$idle_s" "$settle_s" "$binary" "$options" "${peers[@]}"
