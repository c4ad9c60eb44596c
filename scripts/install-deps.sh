#!/usr/bin/env bash
# Installs what building and testing Calculia needs on Debian 12; `install-deps.sh web` also
# what the browser build and its test need. Does nothing (and asks apt nothing) when everything
# is already there.
set -euo pipefail

packages=(
  build-essential cmake g++ pkg-config
  libsdl2-dev libx11-dev libpng-dev zlib1g-dev
  libcairo2-dev        # printouts as PDF, through cairo's PDF surface
  libfontconfig-dev fonts-dejavu-core  # the printouts' font, found by name
  poppler-utils        # pdftotext: the tests read printed PDFs back
  desktop-file-utils appstream  # the tests validate the installed menu entry and metadata
  man-db               # the tests format the manual page
  debhelper            # scripts/build-deb.sh builds the Debian package
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  console-setup-linux  # the console font the 8x8 font is made from
  xvfb xauth xdotool   # a virtual display for the window tests, and keys typed into it
  x11-utils            # xprop: the window test reads the window's icon
  clang-format clang-tidy  # the tests hold the layout and the naming scheme
  python3              # the CSV export test reads the files back with its csv module
  # The school server (calculia serve):
  libcpp-httplib-dev   # HTTP and HTTPS (through OpenSSL), a thread per connection from a pool;
                       # the desktop's client to the server too, a small and kept library
  nlohmann-json3-dev   # the API's JSON, parsed without exceptions
  libsqlite3-dev       # the pupils' disks in one file of the data folder by default
  libpq-dev            # ... or in PostgreSQL, for several servers of a district
  libsodium-dev        # Argon2id password hashes, random tokens and codes, token hashes
  postgresql-15        # the server's tests start a private PostgreSQL cluster
  openssl              # ... and make a certificate to test HTTPS with
)

if [ "${1:-}" = web ]; then
  packages+=(
    emscripten binaryen   # the browser build, offline from emscripten's own frozen cache
    node-acorn            # emscripten's JavaScript optimiser needs it
    chromium-headless-shell  # the browser the web test drives
  )
  # npm fetches puppeteer-core for the web test; a Node.js of another origin brings its own.
  if ! command -v npm >/dev/null; then packages+=(npm); fi
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [ "$status" != "install ok installed" ]; then missing+=("$package"); fi
done
if [ "${#missing[@]}" -eq 0 ]; then exit 0; fi

echo "install-deps: installing ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
