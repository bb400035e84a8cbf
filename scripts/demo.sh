#!/usr/bin/env bash
# The demo of the main job: renders a two-second test signal through every preset of every effect
# library in dist/ with the suite's test host under Wine, writes the results as WAV files to
# out/demo/ and prints a table (effect, preset, input and output RMS, output peak, realtime
# factor). The 32-bit libraries cannot run here: their x86_64 twins from the build stand in.
set -euo pipefail
cd "$(dirname "$0")/.."

demo=build/win64/tests/vsthost/vstdemo.exe
if [ ! -f "$demo" ]; then
  echo "demo: $demo is missing (build the win64 preset first)" >&2
  exit 1
fi

libraries=()
for library in dist/*/x64/*.dll build/win64/vst/twins/*.dll; do
  [ -f "$library" ] && libraries+=("Z:$(readlink -f "$library")")
done
if [ ${#libraries[@]} -eq 0 ]; then
  echo "demo: no effect libraries in dist/" >&2
  exit 1
fi

mkdir -p out/demo
echo "=== demo: ${#libraries[@]} effect libraries, WAV files in out/demo/"
scripts/wine-run "$PWD/build/win64/wineprefix" "$demo" "Z:$(readlink -f out/demo)" "${libraries[@]}"
