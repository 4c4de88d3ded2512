#!/usr/bin/env bash
# Kestu on a fresh Debian 13: in one debootstrap chroot the source is built
# as a newcomer builds it (scripts/install-deps.sh, warnings as errors), every
# test of the plain build runs, the .deb is made and lintian must find nothing
# to say; then the package is tried in a second fresh chroot as on Debian 12
# (try_in_chroot.sh: installed, both programs started under Xvfb with the
# click played, removal leaves nothing). Needs root and Debian's mirror.
#
# usage: debian13_chroot.sh [WORK_DIR]   (default /var/tmp/kestu-trixie)
#   WORK_DIR/base keeps a clean debootstrap and WORK_DIR/archives apt's
#   downloads for later runs; WORK_DIR/build and WORK_DIR/try are made anew
#   from the base each time.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
work=${1:-/var/tmp/kestu-trixie}
here=$src/tests/packaging
. "$here/chroot_lib.sh"
start=$SECONDS
stage() { echo "== $1 ($((SECONDS - start)) s)"; }

mkdir -p "$work"
for d in build try; do
  # Never remove a chroot with the machine's /dev still mounted in it.
  if grep -q " $work/$d/" /proc/mounts; then echo "$work/$d is in use (mounted)" >&2; exit 1; fi
  rm -rf --one-file-system "${work:?}/$d"
done
stage "debootstrap trixie"
make_chroot trixie "$work/build" "$work/base"

# The build, in its own shell so its mounts end with it.
(
  dir=$work/build
  enter_chroot "$dir" "$work/archives"
  inside() { chroot "$dir" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 HOME=/root "$@"; }
  mkdir -p "$dir/src/kestu"
  (cd "$src" && git ls-files -z -c -o --exclude-standard | tar --null -T - -c) | tar -x -C "$dir/src/kestu"
  stage "installing the build and test tools"
  inside apt-get update -q
  inside bash /src/kestu/scripts/install-deps.sh test
  stage "building (warnings as errors)"
  inside bash /src/kestu/scripts/build.sh /src/kestu/build
  stage "running the tests"
  inside sh -c 'cd /src/kestu/build && ctest --output-on-failure -j"$(nproc)"'
  stage "making the package"
  inside sh -c 'cd /src/kestu/build && rm -f kestu_*.deb && cpack -G DEB >/dev/null && ls kestu_*.deb'
  inside sh -c 'lintian --fail-on error,warning,info --display-info /src/kestu/build/kestu_*.deb'
  cp "$dir"/src/kestu/build/kestu_*.deb "$work/"
)
stage "trying the package in a fresh chroot"
bash "$here/try_in_chroot.sh" trixie "$(ls "$work"/kestu_*.deb | head -1)" "$work/try" "$work/base"
stage "done: Kestu builds, passes its tests, installs, runs and goes on Debian 13"
