#!/usr/bin/env bash
# A newcomer's two commands on a fresh Debian system, timed: in a debootstrap
# chroot with nothing installed beyond the base system, `bash scripts/start.sh`
# (installs, builds and, with no display there, starts lessons1 on Xvfb and
# saves its screenshot) and then `bash scripts/test.sh`. Downloads are not
# kept from run to run, as on a new machine. Needs root and Debian's mirror.
#
# usage: newcomer_chroot.sh [RELEASE] [WORK_DIR]
#   RELEASE: bookworm (default) or trixie. WORK_DIR (default
#   /var/tmp/kestu-newcomer-RELEASE) keeps a clean debootstrap in base/ for
#   later runs; WORK_DIR/run is made anew from it each time.
set -euo pipefail
release=${1:-bookworm}
src=$(cd "$(dirname "$0")/../.." && pwd)
work=${2:-/var/tmp/kestu-newcomer-$release}
. "$src/tests/packaging/chroot_lib.sh"

mkdir -p "$work"
dir=$work/run
# Never remove a chroot with the machine's /dev still mounted in it.
if grep -q " $dir/" /proc/mounts; then echo "$dir is in use (mounted)" >&2; exit 1; fi
rm -rf --one-file-system "${dir:?}"
make_chroot "$release" "$dir" "$work/base"
enter_chroot "$dir"
inside() { chroot "$dir" env DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 HOME=/root "$@"; }
mkdir -p "$dir/root/kestu"
(cd "$src" && git ls-files -z -c -o --exclude-standard | tar --null -T - -c) | tar -x -C "$dir/root/kestu"

timed() {
  local name=$1 t0=$SECONDS
  shift
  inside sh -c "cd /root/kestu && $*"
  echo "== $name: $((SECONDS - t0)) s"
}
timed "bash scripts/start.sh" bash scripts/start.sh
[ -s "$dir/root/kestu/build/start-page.png" ] || { echo "no screenshot of the start page" >&2; exit 1; }
timed "bash scripts/test.sh" bash scripts/test.sh
echo "== $(nproc) cores; the start page as start.sh saw it: $dir/root/kestu/build/start-page.png"
