#!/usr/bin/env bash
# Runs the test command as a fresh Debian 12 machine would: in a new minimal root made by
# debootstrap, with nothing of this machine's packages, on a clean clone of the committed
# tree. Shows a package that the install step forgets, which a machine where it was once
# installed by hand would hide. Needs root and debootstrap; takes a while (no cache).
#
#   scripts/test-in-clean-root.sh [folder]      # default /var/tmp/marvesta-clean-root
#
# The root gets its own network namespace (loopback only), so its Firebird server does not
# meet one already running on this machine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
root=${1:-/var/tmp/marvesta-clean-root}
command -v debootstrap >/dev/null || { echo "debootstrap is not installed" >&2; exit 1; }
if [ -e "$root" ]; then
  echo "$root exists; give a new folder so the root is really clean" >&2
  exit 1
fi
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
git clone --quiet "$top" "$root/src"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# A Debian installer writes this hosts file; debootstrap writes none.
printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' > "$root/etc/hosts"
# As in a container, installing a package starts no service.
printf '#!/bin/sh\nexit 101\n' > "$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
in_root() {
  # $1: "net" to keep this machine's network (for the package downloads), "isolated" for
  # a network namespace of its own; the rest is the command run in the root.
  local net=$1; shift
  local flags=(--mount --pid --fork)
  [ "$net" = isolated ] && flags+=(--net)
  unshare "${flags[@]}" bash -euo pipefail -c '
    root=$1; shift
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t sysfs sys "$root/sys"
    mount -t tmpfs tmpfs "$root/tmp"
    ip link set lo up 2>/dev/null || true
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb "$@"
  ' _ "$root" "$@"
}
# The install step needs the network; everything after it runs on loopback alone. The
# second call is the whole test command, install step included (it then finds nothing
# missing).
in_root net bash -c "cd /src && scripts/install-deps.sh"
in_root isolated bash -c "cd /src && time bash .ci/run"
