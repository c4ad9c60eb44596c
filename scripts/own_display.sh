#!/usr/bin/env bash
# Runs COMMAND on a virtual display of its own. The X server picks the display number itself
# and holds its lock before it answers, so runs side by side never share a display or end each
# other's; only a client with this run's cookie may connect. The server never resets: by
# default it does so each time its last client leaves, and a window opened again at once
# (the next test in one program) then finds no display. The display goes when COMMAND ends,
# and COMMAND's status is the script's.
# usage: own_display.sh COMMAND [ARGUMENTS...]
set -euo pipefail
for tool in Xvfb xauth; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing (scripts/install-deps.sh installs it)"
    exit 1
  fi
done

dir=$(mktemp -d)
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT

# The server takes every cookie in its file whatever display the entry names; the client's
# file names the display the server chose.
touch "$dir/server-auth" "$dir/client-auth"
cookie=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
xauth -q -f "$dir/server-auth" add :0 MIT-MAGIC-COOKIE-1 "$cookie"

mkfifo "$dir/ready"
Xvfb -displayfd 3 -auth "$dir/server-auth" -nolisten tcp -noreset -screen 0 1280x1024x24 \
  3>"$dir/ready" 2>"$dir/server-log" &
server=$!
# The server writes its display number once it takes connections (or closes the pipe as it
# fails).
if ! read -r -t 60 number <"$dir/ready" || [ -z "$number" ]; then
  echo "the virtual display did not start:"
  cat "$dir/server-log"
  exit 1
fi
xauth -q -f "$dir/client-auth" add ":$number" MIT-MAGIC-COOKIE-1 "$cookie"

status=0
env -u WAYLAND_DISPLAY DISPLAY=":$number" XAUTHORITY="$dir/client-auth" "$@" || status=$?
exit "$status"
