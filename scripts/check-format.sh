#!/usr/bin/env bash
# Checks every C and C++ source against .clang-format and names the files that are off.
# With --fix, formats them in place instead.
set -uo pipefail
cd "$(dirname "$0")/.."

clang_format="${CLANG_FORMAT:-clang-format}"
command -v "$clang_format" >/dev/null || { echo "check-format: $clang_format not found" >&2; exit 2; }

# The sources: git's list where there is one, else every file outside the build trees.
list_sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z -- '*.c' '*.cpp' '*.h'
  else
    find . \( -path ./build -o -path ./dist -o -path ./.deps -o -path ./.git \) -prune \
      -o -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -printf '%P\0'
  fi
}

if [ "${1:-}" = "--fix" ]; then
  list_sources | xargs -0 -r "$clang_format" -i --style=file
  exit $?
fi

out="$(list_sources | xargs -0 -r -n 20 -P "$(nproc 2>/dev/null || echo 2)" \
  "$clang_format" --dry-run --Werror --style=file 2>&1)"
status=$?
off="$(printf '%s\n' "$out" \
  | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)"
if [ $status -ne 0 ] && [ -z "$off" ]; then
  printf '%s\n' "$out" | head -n 40
  echo "check-format: $clang_format failed" >&2
  exit 2
fi
count="$(list_sources | tr -cd '\0' | wc -c)"
if [ -n "$off" ]; then
  echo "check-format: these files are not formatted as .clang-format says" \
       "(scripts/check-format.sh --fix formats them):"
  printf '%s\n' "$off" | sed 's/^/  /'
  exit 1
fi
echo "check-format: $count files formatted ($("$clang_format" --version | sed 's/.*version //'))"
