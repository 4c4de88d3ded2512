#!/usr/bin/env bash
# The package on a fresh Debian release: installed with apt into a debootstrap
# chroot, both commands started under Xvfb from an unrelated folder (a click on
# the Russian button must play the click, recorded by SDL's disk driver, with
# no error box; back and the close button end the program with status 0), then
# purged with its dependencies, leaving the files and packages as they were.
# Needs root and Debian's mirror; not part of CI.
#
# usage: try_in_chroot.sh RELEASE PACKAGE.deb CHROOT_DIR [BASE_DIR]
#   RELEASE is a Debian code name (bookworm, trixie). A missing CHROOT_DIR is
#   made by debootstrap, or copied from BASE_DIR (a clean debootstrap of the
#   release, kept aside) when that is given.
set -euo pipefail
release=$1
deb=$(readlink -f "$2")
dir=$3
base=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/chroot_lib.sh"

make_chroot "$release" "$dir" "$base"

enter_chroot "$dir"
inside() { chroot "$dir" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }

# An up-to-date system with the test's own tools, and what every Debian
# desktop has and apt would keep after a removal: the init system and session
# bus, and gdk-pixbuf's recommended SVG loader (any install that follows
# recommends adds it).
inside apt-get update -q
inside apt-get upgrade -y -q
inside apt-get install -y -q --no-install-recommends xvfb xdotool x11-utils openbox systemd-sysv dbus-user-session \
  librsvg2-common
# Debian 13's systemd and libssl recommend these, so apt keeps them once the
# package's recommends brought them in: part of any desktop there too.
if [ "$release" != bookworm ]; then
  inside apt-get install -y -q --no-install-recommends ca-certificates openssl linux-sysctl-defaults
fi

snapshot() {
  inside find / \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /run -o -path /var/cache \
               -o -path /var/log -o -path /var/lib/apt -o -path /var/lib/dpkg -o -path /root \) -prune -o -print | sort
  inside dpkg-query -W -f='${Package} ${Version}\n' | sort
}
snapshot >"$dir/root/before.txt"

cp "$deb" "$dir/root/"
inside apt-get install -y -q "/root/${deb##*/}"

cat >"$dir/root/start.sh" <<'SCRIPT'
set -u
# A free display: other X servers on the machine share the abstract socket names.
Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp 5>/tmp/display 2>/dev/null & xvfb=$!
for _ in $(seq 100); do [ -s /tmp/display ] && break; sleep 0.1; done
export DISPLAY=:$(cat /tmp/display)
openbox >/dev/null 2>&1 & wm=$!
sleep 1
click() { xdotool mousemove $(($1 - 1)) $2; sleep 0.2; xdotool mousemove $1 $2; sleep 0.4; xdotool click 1; sleep 1; }
status=0
mkdir -p /srv/elsewhere && cd /srv/elsewhere
for p in lessons1 lessons2; do
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/srv/elsewhere/$p.raw kestu-$p 2>/dev/null & app=$!
  w=
  for _ in $(seq 100); do w=$(xdotool search --onlyvisible --name '^Kestu$' 2>/dev/null | head -1); [ -n "$w" ] && break; sleep 0.2; done
  sleep 1
  x=$(xwininfo -id "$w" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$w" | awk '/Absolute upper-left Y/ {print $4}')
  click $((x + 340)) $((y + 450))  # Russian
  if xdotool search --onlyvisible --name "^$p\$" >/dev/null 2>&1; then echo "$p: an error box"; status=1; fi
  bytes=$(stat -c %s /srv/elsewhere/$p.raw 2>/dev/null || echo 0)
  echo "$p: the click played $bytes bytes of sound"
  [ "$bytes" -gt 0 ] || status=1
  click $((x + 30)) $((y + 245))   # back
  click $((x + 570)) $((y + 38))   # close
  sleep 1
  if kill -0 $app 2>/dev/null; then echo "$p: still running"; kill $app; status=1
  else wait $app; rc=$?; echo "$p: exit status $rc"; [ $rc -eq 0 ] || status=1; fi
done
kill $wm $xvfb
cd / && rm -rf /srv/elsewhere
exit $status
SCRIPT
started=0
inside sh /root/start.sh || started=1

inside apt-get purge -y -q --autoremove kestu
rm -f "$dir/root/${deb##*/}" "$dir/root/start.sh"
snapshot >"$dir/root/after.txt"
if diff "$dir/root/before.txt" "$dir/root/after.txt"; then
  echo "Removal left the system as it was before the install."
else
  echo "Removal left the differences above."; exit 1
fi
exit $started
