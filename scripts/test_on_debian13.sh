#!/usr/bin/env bash
# Runs ./test.sh as a new user of Debian 13 would: in a fresh minimal Debian 13 root, made with
# debootstrap from this machine's Debian mirror (once per machine, then copied for each run), with
# this work tree's files and nothing installed but what ./test.sh installs itself. Needs root:
#   sudo scripts/test_on_debian13.sh
# The pristine root is kept in /var/cache/tessarin/debian-roots (remove it to make it anew); the
# copy of each run is removed at the end, also when the run fails or is interrupted.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
    echo "A Debian root is made and entered with root rights: run this as root (sudo $0)." >&2
    exit 1
fi
source scripts/common.sh
source scripts/debian_root.sh
install_missing_packages debootstrap
root="$(mktemp -d "${TMPDIR:-/var/tmp}/tessarin-debian13.XXXXXX")"
rmdir "$root"
debian_root_fresh trixie "$root"
debian_root_copy_source "$root" /tessarin
echo "./test.sh in a fresh Debian 13 root ($root):"
debian_root_chroot "$root" /bin/bash -c 'cd /tessarin && ./test.sh'
