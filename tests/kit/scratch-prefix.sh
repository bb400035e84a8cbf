#!/usr/bin/env bash
# scratch-prefix.sh PREFIX PROGRAM [ARGS...]
# Runs a Windows test program under wine64 in a fresh prefix: whatever the program installs or
# registers meets a machine of its own. The prefix is made anew each run and removed when the
# program passes (kept for a look when it fails).
set -uo pipefail
prefix="$1"; shift
rm -rf "$prefix" "$prefix.lock"
"$(dirname "$0")/../../scripts/wine-run" "$prefix" "$@"
rc=$?
# Wait for the prefix's last processes (the setup program started by the launcher) to end.
server=wineserver
[ -x /usr/lib/wine/wineserver ] && server=/usr/lib/wine/wineserver
WINEPREFIX="$prefix" timeout 60 "$server" -w 2>/dev/null || true
[ $rc -eq 0 ] && rm -rf "$prefix" "$prefix.lock"
exit $rc
