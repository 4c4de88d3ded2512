#!/usr/bin/env bash
# Installs what is missing, builds, and starts lessons1. Without a display it
# runs on a virtual one instead and saves a screenshot of the start page.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
program="$root/build/bin/${1:-lessons1}"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$program"
fi

shot="$root/build/start-page.png"
echo "No display found: running ${program##*/} on a virtual X display (Xvfb) instead."
Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp 5>"$root/build/.xvfb-display" &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$root/build/.xvfb-display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$root/build/.xvfb-display")"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
(cd "$root/build/bin" && "$program") &
app=$!
sleep 3
case "${program##*/}" in lessons2) at=+346+134 ;; *) at=+320+93 ;; esac
import -window root -crop "612x511$at" "$shot"
echo "Screenshot of the start page: $shot"
