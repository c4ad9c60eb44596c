#!/usr/bin/env bash
# Fails when a C++ file of the tree is not laid out as the project's .clang-format says, and
# shows what would change. `make format` lays every file out.
# usage: check_format.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing (scripts/install-deps.sh installs it)"
  exit 1
fi
# The files git knows, new ones not yet added included; a copy without git has them all.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' listed < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -d '' listed < <(find src tests bench tools \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
files=()
for file in "${listed[@]}"; do
  if [ -f "$file" ]; then files+=("$file"); fi
done
if ! report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
  echo "not laid out as .clang-format says (make format mends them):"
  grep -o '^[^:]*\.\(cpp\|h\)' <<<"$report" | sort -u
  echo
  head -n 40 <<<"$report"
  exit 1
fi
echo "${#files[@]} files laid out as .clang-format says"
