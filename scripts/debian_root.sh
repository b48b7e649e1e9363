# Fresh minimal Debian roots, for running the project as a new machine of another release would.
# Sourced by the scripts that need one; they run as root (debootstrap, mount and chroot need it).
#
#   debian_root_pristine RELEASE      prints the path of a pristine minbase root of RELEASE, made once per
#                                     machine with debootstrap from this machine's Debian mirror
#   debian_root_fresh RELEASE DIR     makes DIR a copy of that root, to be thrown away after the run
#   debian_root_copy_source DIR DEST  copies this work tree's files (tracked, and new ones not ignored) to DIR/DEST
#   debian_root_chroot DIR CMD...     runs CMD in DIR with /proc, /dev, /dev/pts and /sys bound, in a clean
#                                     environment; the binds are always undone, and CMD's status returned
#   debian_root_remove DIR            undoes what is still bound under DIR, then deletes DIR, but only once
#                                     nothing is mounted under it
#   debian_root_mounts DIR            prints what is mounted at or under DIR, deepest first
#
# Every root made by debian_root_fresh is removed when the script exits, also when it fails or is
# interrupted; a root that cannot be unmounted is left in place and named, never deleted through a mount.
# This file sets the script's EXIT, INT, TERM and HUP traps for that.

# Pristine roots are kept here between runs: debootstrap is the slow part of a fresh root.
DEBIAN_ROOTS_CACHE="${DEBIAN_ROOTS_CACHE:-/var/cache/tessarin/debian-roots}"
_debian_roots_made=()

# The mirror this machine installs its own packages from, with its security counterpart.
_debian_mirror() {
    local uri
    uri="$(grep -hsoE '^(URIs:[[:space:]]*|deb[[:space:]]+(\[[^]]*\][[:space:]]+)?)[a-z]+://[^[:space:]]+/debian/?([[:space:]]|$)' \
        /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources |
        grep -oE '[a-z]+://[^[:space:]]+' | head -n 1)"
    echo "${uri:-http://deb.debian.org/debian}"
}

debian_root_pristine() {
    local release="$1" mirror root partial lock
    root="$DEBIAN_ROOTS_CACHE/$release"
    mkdir -p "$DEBIAN_ROOTS_CACHE"
    # Two runs at once make the root once between them.
    exec {lock}>"$DEBIAN_ROOTS_CACHE/.$release.lock"
    flock "$lock"
    if [ ! -e "$root/.complete" ]; then
        mirror="$(_debian_mirror)"
        partial="$root.partial"
        rm -rf --one-file-system "$partial"
        echo "Making a minimal Debian $release root from $mirror (once per machine)..." >&2
        debootstrap --variant=minbase "$release" "$partial" "$mirror" >"$DEBIAN_ROOTS_CACHE/$release.log" 2>&1 || {
            echo "debootstrap failed; its log: $DEBIAN_ROOTS_CACHE/$release.log" >&2
            tail -n 20 "$DEBIAN_ROOTS_CACHE/$release.log" >&2
            exec {lock}>&-
            return 1
        }
        cat >"$partial/etc/apt/sources.list" <<EOF
deb $mirror $release main
deb $mirror $release-updates main
deb ${mirror%/debian*}/debian-security $release-security main
EOF
        # The packages, once installed, are not needed again: keep the copies small.
        rm -f "$partial"/var/cache/apt/archives/*.deb
        touch "$partial/.complete"
        rm -rf --one-file-system "$root"
        mv "$partial" "$root"
    fi
    exec {lock}>&-
    echo "$root"
}

debian_root_fresh() {
    local release="$1" dir="$2" pristine
    pristine="$(debian_root_pristine "$release")"
    [ ! -e "$dir" ] || { echo "$dir is already there: a fresh root needs a new folder" >&2; return 1; }
    _debian_roots_made+=("$dir")
    cp -a "$pristine" "$dir"
    rm -f "$dir/.complete"
}

debian_root_copy_source() {
    local dir="$1" dest="$2" top
    top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    mkdir -p "$dir/$dest"
    if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        # Files deleted in the work tree but not yet from the index are left out.
        (cd "$top" && git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' f; do
                if [ -e "$f" ] || [ -L "$f" ]; then printf '%s\0' "$f"; fi
            done |
            tar --null -T - -cf -) | tar -xf - -C "$dir/$dest"
    else
        (cd "$top" && tar --exclude='./build*' -cf - .) | tar -xf - -C "$dir/$dest"
    fi
}

# The mount points under dir, deepest first.
debian_root_mounts() {
    local dir
    dir="$(realpath -m "$1")"
    awk -v d="$dir" '{ p = $5; gsub(/\\040/, " ", p); if (p == d || index(p, d "/") == 1) print p }' \
        /proc/self/mountinfo | sort -r
}

debian_root_unmount() {
    local dir="$1" mount pid
    # A process left running in the root (a server a test started) would keep its binds busy.
    for pid in /proc/[0-9]*; do
        if [ "$(readlink "$pid/root" 2>/dev/null)" = "$(realpath -m "$dir")" ]; then
            kill -KILL "${pid#/proc/}" 2>/dev/null || true
        fi
    done
    while IFS= read -r mount; do
        [ -n "$mount" ] && umount "$mount" 2>/dev/null || true
    done < <(debian_root_mounts "$dir")
    while IFS= read -r mount; do
        [ -n "$mount" ] && umount --lazy "$mount" 2>/dev/null || true
    done < <(debian_root_mounts "$dir")
    [ -z "$(debian_root_mounts "$dir")" ]
}

debian_root_chroot() {
    local dir="$1" status=0 place
    shift
    cp /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
    for place in proc dev dev/pts sys; do
        mkdir -p "$dir/$place"
        mount --bind "/$place" "$dir/$place" || { debian_root_unmount "$dir"; return 1; }
    done
    # What a new user's shell would have, not this machine's settings.
    env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        TERM="${TERM:-dumb}" CI="${CI:-}" chroot "$dir" "$@" || status=$?
    debian_root_unmount "$dir" || { echo "Could not unmount everything under $dir" >&2; [ "$status" -ne 0 ] || status=1; }
    return "$status"
}

debian_root_remove() {
    local dir="$1"
    [ -e "$dir" ] || return 0
    if ! debian_root_unmount "$dir"; then
        echo "Left $dir in place: something is still mounted under it:" >&2
        debian_root_mounts "$dir" >&2
        return 1
    fi
    rm -rf --one-file-system "$dir"
}

_debian_root_cleanup() {
    local dir status=0
    for dir in "${_debian_roots_made[@]}"; do
        debian_root_remove "$dir" || status=1
    done
    return "$status"
}
# A root that could not be removed fails the run, whatever it ran.
trap 'status=$?; _debian_root_cleanup || [ "$status" -ne 0 ] || status=1; exit "$status"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
