#!/usr/bin/env bash
# The main job: installs what is missing, builds every deliverable (Windows x86_64 and i686)
# into dist/, one install kit per pack (dist/<Pack>/), then runs the demo (when the effect
# libraries exist).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs="$(nproc 2>/dev/null || echo 2)"
mkdir -p build
for preset in win64 win32; do
  echo "=== building $preset"
  cmake --preset "$preset" >"build/$preset.log" 2>&1 || { cat "build/$preset.log"; exit 1; }
  cmake --build --preset "$preset" -j "$jobs" >>"build/$preset.log" 2>&1 || {
    grep -E 'error|Error' "build/$preset.log" | head -n 40; exit 1; }
done

rm -rf dist
mkdir -p dist
for preset in win64 win32; do
  cmake --install "build/$preset" --prefix dist >/dev/null
done
# Each pack's folder is its install kit: the setup program and its launcher beside the pack's
# description, registry file and files.
for pack in Mirelle Tonvale Purlane Workhaven; do
  for file in SetupMate.exe SetupMateLauncher.exe "$pack.ixml" "$pack.reg"; do
    [ -f "dist/$pack/$file" ] || { echo "dist/$pack/$file is missing: the kit is incomplete" >&2; exit 1; }
  done
done
echo "=== deliverables in dist/"
(cd dist && find . -type f | sort)

if [ -x scripts/demo.sh ]; then
  bash scripts/demo.sh
fi
