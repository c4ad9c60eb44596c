#!/usr/bin/env bash
# Starts calculia in a real window on a virtual display, lets it run for a while and checks the
# picture the renderer drew (read back from the window): a PNG of at least one 320x240 step
# that holds more than one colour.
# usage: window_screenshot.sh CALCULIA PNG_COLOURS [AFTER_MS [KEYS [TRACE_TEXT]]]
# KEYS are key names typed into the window one by one (as the window system names them:
# plus, 2, Return, Escape); TRACE_TEXT must then be in the program's trace. With KEYS the
# window's icon is checked too.
# With CALC_SCREENSHOT_KEEP=FILE the picture is kept there to look at.
set -euo pipefail
binary=$1
png_colours=$2
after_ms=${3:-1500}
keys=${4:-}
trace_text=${5:-}

own_display="$(dirname "$0")/own_display.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot="$work/window.png"

# Runs inside the virtual display: the program, and the keys typed into its window.
cat >"$work/session" <<'EOF_SESSION'
#!/usr/bin/env bash
binary=$1 work=$2 keys=$3
timeout 60 "$binary" --data-dir "$work/data" --trace >"$work/output" 2>&1 &
program=$!
if [ -n "$keys" ]; then
  window=$(timeout 20 xdotool search --sync --name Calculia | head -n 1)
  # The window's own icon: 64 x 64, its rounded corner clear and the grey frame beside it.
  xprop -id "$window" -f _NET_WM_ICON 32c _NET_WM_ICON | head -c 200 >"$work/icon"
  xdotool windowfocus --sync "$window"
  sleep 1.5  # the greeting animates before the menu reads keys
  for key in $keys; do
    xdotool key "$key"
    sleep 0.4
  done
fi
wait "$program"
EOF_SESSION
chmod +x "$work/session"

status=0
CALC_SCREENSHOT="$shot" CALC_SCREENSHOT_AFTER_MS="$after_ms" SDL_AUDIODRIVER=dummy \
  XDG_DATA_HOME="$work/xdg" \
  "$own_display" "$work/session" "$binary" "$work" "$keys" || status=$?
if [ "$status" -ne 0 ]; then
  echo "calculia ended with status $status:"
  cat "$work/output"
  exit 1
fi
if [ ! -s "$shot" ]; then
  echo "no screenshot was written:"
  cat "$work/output"
  exit 1
fi
if [ -n "${CALC_SCREENSHOT_KEEP:-}" ]; then cp "$shot" "$CALC_SCREENSHOT_KEEP"; fi

read -r width height colours < <("$png_colours" "$shot")
echo "window picture: ${width}x${height}, $colours colours"
if [ "$width" -lt 320 ] || [ "$height" -lt 240 ]; then
  echo "the window is smaller than one 320x240 step"
  exit 1
fi
if [ "$colours" -lt 2 ]; then
  echo "the window shows one colour only"
  exit 1
fi
if [ -n "$keys" ] && ! grep -qF "_NET_WM_ICON(CARDINAL) = 64, 64, 0, 0, 0, 0, 4283782485," "$work/icon"; then
  echo "the window has not its own icon:"
  cat "$work/icon"
  exit 1
fi
if [ -n "$trace_text" ] && ! grep -qF -- "$trace_text" "$work/output"; then
  echo "the trace lacks $trace_text:"
  cat "$work/output"
  exit 1
fi
