# Debootstrap chroots for the package scripts (sourced, as root).

# Debian's mirror as this machine's apt knows it.
debian_mirror() {
  local m
  m=$(grep -hoE '(https?|file):[^ ]*/debian/?( |$)' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
        /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v security | head -1 | tr -d ' ') || true
  echo "${m:-http://deb.debian.org/debian}"
}

# make_chroot RELEASE DIR [BASE]: DIR as a fresh minimal system of RELEASE
# with its updates and security sources, unless it is one already. With BASE
# the debootstrap is made once there and copied.
make_chroot() {
  local release=$1 dir=$2 base=${3:-} mirror
  [ -x "$dir/usr/bin/apt-get" ] && return 0
  mirror=$(debian_mirror)
  local target=${base:-$dir}
  if [ ! -x "$target/usr/bin/apt-get" ]; then
    debootstrap --variant=minbase "$release" "$target.new" "$mirror"
    cat >"$target.new/etc/apt/sources.list" <<SOURCES
deb $mirror $release main
deb $mirror $release-updates main
deb ${mirror%/debian*}/debian-security $release-security main
SOURCES
    mv "$target.new" "$target"
  fi
  [ -n "$base" ] && cp -a "$base" "$dir"
  return 0
}

# enter_chroot DIR [ARCHIVES]: the kernel file systems it needs, unmounted on
# exit; with ARCHIVES, a folder that keeps apt's downloads from run to run.
enter_chroot() {
  local dir=$1 archives=${2:-}
  cp /etc/resolv.conf "$dir/etc/resolv.conf"
  mount -t proc proc "$dir/proc"
  # As on a booted machine: the tests save into sysfs to see a refusal.
  mount -t sysfs sysfs "$dir/sys"
  mount --rbind /dev "$dir/dev"
  mount --make-rslave "$dir/dev"
  local undo="umount -R '$dir/dev'; umount '$dir/sys'; umount '$dir/proc'"
  if [ -n "$archives" ]; then
    mkdir -p "$archives/partial"
    mount --bind "$archives" "$dir/var/cache/apt/archives"
    undo="$undo; umount '$dir/var/cache/apt/archives'"
  fi
  trap "$undo" EXIT
}
