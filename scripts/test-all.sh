#!/usr/bin/env bash
# Installs what is missing, checks the sources' format, builds every configuration and runs every
# test:
# native (and again under AddressSanitizer + UndefinedBehaviorSanitizer, and as 32-bit programs
# under qemu-i386), Windows x86_64 under wine64 (inside Xvfb, for the tests that open windows), the
# i686 build's inspections and its DLLs run by the PE32 runner under qemu-i386, and the libFuzzer
# harnesses (clang, with both sanitizers), each for a bounded time on its seed corpus.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh || exit 1

jobs="$(nproc 2>/dev/null || echo 2)"
failed=0
summary=()

with_display() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }

run_preset() {
  local preset="$1" wrap="${2:-}" started=$SECONDS
  echo "=== $preset: configure and build"
  if ! cmake --preset "$preset" >"build/$preset.log" 2>&1; then
    cat "build/$preset.log"; failed=1; summary+=("$preset: configure failed"); return
  fi
  if ! cmake --build --preset "$preset" -j "$jobs" >>"build/$preset.log" 2>&1; then
    grep -E 'error|Error' "build/$preset.log" | head -n 40
    failed=1; summary+=("$preset: build failed"); return
  fi
  echo "=== $preset: tests"
  local out
  out="$($wrap ctest --preset "$preset" 2>&1)"
  local rc=$?
  echo "$out" | grep -vE '^\s*$' | tail -n 60
  if [ $rc -ne 0 ]; then
    failed=1
    # What each failing test printed (the tail above may have cut it off).
    echo "$out" | grep -A 40 -E '\*\*\*(Failed|Timeout|Exception)' | head -n 400
  fi
  summary+=("$preset ($((SECONDS - started)) s): $(echo "$out" | grep -E 'tests passed|No tests were found' | tail -n 1)")
}

mkdir -p build
echo "=== format"
if bash scripts/check-format.sh; then
  summary+=("format: every source as .clang-format says")
else
  failed=1; summary+=("format: files off (listed above)")
fi
run_preset native
run_preset native-asan
run_preset native-i386
run_preset win64 with_display
run_preset win32
run_preset fuzz

echo
echo "=== summary"
printf '%s\n' "${summary[@]}"
exit $failed
