#!/usr/bin/env bash
# The package on a fresh Debian 12 (see try_in_chroot.sh). Needs root and
# Debian's mirror; not part of CI.
#
# usage: debian12_chroot.sh PACKAGE.deb [CHROOT_DIR]
set -euo pipefail
exec bash "$(dirname "$0")/try_in_chroot.sh" bookworm "$1" "${2:-/var/tmp/kestu-bookworm}"
