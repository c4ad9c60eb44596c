#!/usr/bin/env bash
# Installs a build into a staging folder and checks what a desktop needs from it: the program,
# a valid menu entry, a valid AppStream file, the icon and a manual page that formats cleanly.
# usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
for tool in desktop-file-validate appstreamcli man; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing (scripts/install-deps.sh installs it)"
    exit 1
  fi
done
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
root="$stage/usr"
id=org.calculia.Calculia
fail=0
for file in bin/calculia share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg share/man/man1/calculia.1; do
  if [ ! -s "$root/$file" ]; then
    echo "not installed: $file"
    fail=1
  fi
done
[ "$fail" -eq 0 ] || exit 1
desktop-file-validate "$root/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$root/share/metainfo/$id.metainfo.xml" >/dev/null
# Every picture the metadata names is one of ours, kept in data/screenshots/ (`make screenshots`).
source_dir=$(cd "$(dirname "$0")/.." && pwd)
shots=$(sed -n 's|.*<image[^>]*>.*/\([^/<]*\)</image>.*|\1|p' "$root/share/metainfo/$id.metainfo.xml")
if [ -z "$shots" ]; then
  echo "the AppStream file names no screenshot"
  exit 1
fi
for shot in $shots; do
  if [ ! -s "$source_dir/data/screenshots/$shot" ]; then
    echo "the AppStream file names $shot, which data/screenshots/ lacks"
    exit 1
  fi
done
if ! grep -q '<url type="homepage">https://' "$root/share/metainfo/$id.metainfo.xml"; then
  echo "the AppStream file has no homepage"
  exit 1
fi
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/share/man/man1/calculia.1" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "the manual page has faults:"
  echo "$warnings"
  exit 1
fi
"$root/bin/calculia" --version
