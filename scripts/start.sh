#!/usr/bin/env bash
# Installs what building and running the programs needs, builds the programs
# alone (with their pictures and click sound), and starts lessons1 (or the
# program named). Without a display it runs on a virtual one instead and saves
# a screenshot of the start page.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" build
"$root/scripts/build.sh" "$root/build" -- kestu_programs
program="$root/build/bin/${1:-lessons1}"

if [ -n "${DISPLAY:-}" ] && /usr/bin/python3 -c 'from Xlib import display; display.Display()' >/dev/null 2>&1; then
  exec "$program"
fi

shot="$root/build/start-page.png"
echo "No display found: running ${program##*/} on a virtual X display (Xvfb) instead."
rm -f "$root/build/.xvfb-display"
Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp 5>"$root/build/.xvfb-display" 2>/dev/null &
xvfb=$!
app=
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$root/build/.xvfb-display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$root/build/.xvfb-display")"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
(cd "$root/build/bin" && exec "$program") &
app=$!
/usr/bin/python3 "$root/scripts/screenshot.py" Kestu "$shot"
echo "Screenshot of the start page: $shot"
