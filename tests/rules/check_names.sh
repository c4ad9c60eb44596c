#!/usr/bin/env bash
# Fails when a name in the project's own sources breaks the naming scheme of .clang-tidy (see
# CONTRIBUTING.md), and names each one with the spelling it should have. Every file the build
# compiles is read, and the project's headers through them.
# usage: check_names.sh SOURCE_DIR BUILD_DIR [JOBS]
set -euo pipefail
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
jobs=${3:-8}
if ! command -v clang-tidy >/dev/null; then
  echo "clang-tidy is missing (scripts/install-deps.sh installs it)"
  exit 1
fi
if [ ! -s "$build_dir/compile_commands.json" ]; then
  echo "$build_dir/compile_commands.json is missing: configure the build first"
  exit 1
fi
# The project's own files: not the generated font, nothing of another build folder.
mapfile -d '' files < <(python3 - "$source_dir" "$build_dir/compile_commands.json" <<'EOF_PY'
import json, os, sys
source, commands = sys.argv[1], sys.argv[2]
own = tuple(os.path.join(source, folder) + os.sep for folder in ("src", "tests", "bench", "tools"))
files = sorted({entry["file"] for entry in json.load(open(commands))
                if os.path.realpath(entry["file"]).startswith(own)})
sys.stdout.write("".join(f + "\0" for f in files))
EOF_PY
)
# Only the names are asked about: the compiler's warnings (GCC's, some unknown to clang) are off.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
status=0
report=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 4 -P "$jobs" clang-tidy -p "$build_dir" --quiet \
    --extra-arg=-Wno-everything 2>"$errors") || status=$?
if [ "$status" -ne 0 ]; then
  names=$(grep -E ': (error|warning):' <<<"$report" | sed "s|^$source_dir/||" | sort -u || true)
  if [ -n "$names" ]; then
    echo "names against the scheme of .clang-tidy (CONTRIBUTING.md tells it):"
    echo "$names"
  else
    # No name at fault: clang-tidy itself failed (a file it cannot read, or a crash).
    echo "clang-tidy failed with status $status:"
    grep -v 'warnings\? generated' "$errors" | head -n 30
  fi
  exit 1
fi
echo "${#files[@]} files named as .clang-tidy says"
