#!/usr/bin/env bash
# Builds the Debian package from a clean copy of the committed tree (HEAD, nothing uncommitted,
# no build folders) with dpkg-buildpackage, and puts it in OUT_DIR. With --install it then
# installs the package, checks that the installed program runs, and reports its installed size
# together with the dependencies a fresh Debian 12 lacks (all but the required and important
# packages every Debian system has).
# usage: build-deb.sh [OUT_DIR] [--install]
set -euo pipefail
out=$(realpath -m "${1:-dist}")
install=${2:-}
tree=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

git -C "$tree" archive --format=tar --prefix=calculia/ HEAD | tar -x -C "$work"
(cd "$work/calculia" && dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1 || {
  tail -n 40 "$work/build.log"
  exit 1
}
mkdir -p "$out"
version=$(dpkg-parsechangelog -l "$work/calculia/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
deb="$out/calculia_${version}_${arch}.deb"
mv "$work/calculia_${version}_${arch}.deb" "$deb"
echo "built $deb ($(dpkg-deb -f "$deb" Installed-Size) KiB installed)"

[ "$install" = "--install" ] || exit 0
as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" >"$work/install.log" 2>&1 || {
  tail -n 20 "$work/install.log"
  exit 1
}
calculia --version
printf 'wait 1\nexpect ADDITION\nquit\n' |
  calculia --headless --data-dir "$work/data" --script - >/dev/null
status=0
env -u DISPLAY -u WAYLAND_DISPLAY calculia --data-dir "$work/data" 2>/dev/null || status=$?
if [ "$status" -ne 2 ]; then
  echo "the installed program did not stop for want of a display (status $status)"
  exit 1
fi

# The package and what it pulls in beyond a base system.
total=0
while read -r package; do
  priority=$(dpkg-query -W -f='${Priority}' "$package" 2>/dev/null || true)
  if [ "$package" != calculia ] && { [ "$priority" = required ] || [ "$priority" = important ]; }; then
    continue
  fi
  size=$(dpkg-query -W -f='${Installed-Size}' "$package" 2>/dev/null || echo 0)
  total=$((total + ${size:-0}))
done < <(apt-cache depends --recurse --installed --no-recommends --no-suggests \
  --no-conflicts --no-breaks --no-replaces --no-enhances calculia |
  grep -v '^ ' | grep -v '^<' | sort -u)
echo "installed: calculia $(dpkg-query -W -f='${Installed-Size}' calculia) KiB;" \
  "with the dependencies a base Debian 12 lacks: $((total / 1024)) MiB"
