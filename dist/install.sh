#!/usr/bin/env bash
# Builds Tessarin in Release and installs it for the desktop: the program, its pictures and
# sounds, the menu entry, the icons and the saved-game type, so that .tessarin files open in the
# game. PREFIX chooses where: /usr/local by default (through sudo when not root), or for
# example PREFIX=~/.local, which needs no root.
#   [PREFIX=<folder>] dist/install.sh               install (again after an update)
#   [PREFIX=<folder>] dist/install.sh --uninstall   remove what the installs into that prefix put in place
# INSTALL_FROM=<build folder> installs that build as it is, without building (the tests use it).
set -euo pipefail
prefix="$(realpath -m "${PREFIX:-/usr/local}")"
cd "$(dirname "$0")/.."

# What the installs into each prefix put in place: one list per prefix, named from it, in the
# user's own state folder, so that each prefix uninstalls on its own and the list stays the
# user's even when the install itself runs as root.
lists="${XDG_STATE_HOME:-$HOME/.local/state}/tessarin/installs"
name="${prefix//%/%25}"
manifest="$lists/${name//\//%2F}.txt"

# Root rights are needed when the prefix, or the folder it will be made in, is not the user's.
as_root=()
need_rights() {
    local dir="$prefix"
    while [ ! -e "$dir" ]; do dir="$(dirname "$dir")"; done
    [ ! -w "$dir" ] || return 0
    if ! command -v sudo >/dev/null; then
        echo "$1 $prefix needs root rights, and sudo is not installed." >&2
        echo "$2" >&2
        exit 1
    fi
    as_root=(sudo)
}

if [ "${1:-}" = "--uninstall" ]; then
    # An install by an earlier version of this script left its list in the build folder.
    legacy=build-release/install_manifest.txt
    if [ ! -f "$manifest" ] && [ -f "$legacy" ] && [[ "$(head -n 1 "$legacy")" == "$prefix"/* ]]; then
        manifest="$legacy"
    fi
    if [ ! -f "$manifest" ]; then
        echo "Nothing to uninstall: no install of yours was made into $prefix." >&2
        exit 1
    fi
    need_rights "Uninstalling from" "Run this script as root to uninstall."
    # The list is the user's: the uninstall is told the prefix, and removes nothing outside it.
    if ! "${as_root[@]}" cmake -DMANIFEST="$manifest" -DPREFIX="$prefix" -P dist/uninstall.cmake; then
        echo "Tessarin is not wholly uninstalled from $prefix: what was not removed is named above;" \
            "the list stays in $manifest." >&2
        exit 1
    fi
    rm -f "$manifest"
    rmdir "$lists" "$(dirname "$lists")" 2>/dev/null || true
    echo "Tessarin is uninstalled from $prefix."
    exit 0
elif [ $# -gt 0 ]; then
    echo "usage: [PREFIX=<folder>] $0 [--uninstall]" >&2
    exit 2
fi

need_rights "Installing into" "Run this script as root, or install for yourself alone, which needs no root:
  PREFIX=~/.local $0"
if [ -n "${INSTALL_FROM:-}" ]; then
    build_dir="$INSTALL_FROM"
else
    source scripts/common.sh
    install_missing_packages
    build_dir=build-release
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
    cmake --build "$build_dir" --target tessarin
fi

# The folders this install makes, found by staging it first: the uninstall removes them once
# they are empty again, and never a folder that was there before.
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build_dir" --prefix "$prefix" --component tessarin >/dev/null
folders="$(cd "$stage$prefix" && find . -mindepth 1 -type d)"
# A folder of the prefix that is a link would take the install (and the uninstall) elsewhere.
links="$(while IFS= read -r dir; do
    [ ! -L "$prefix/${dir#./}" ] || echo "  $prefix/${dir#./}"
done <<<"$folders")"
if [ -n "$links" ]; then
    echo "Not installing into $prefix: these folders of it are links, which the install would follow:" >&2
    echo "$links" >&2
    exit 1
fi
new_folders="$(while IFS= read -r dir; do
    [ -e "$prefix/${dir#./}" ] || echo "$prefix/${dir#./}/"
done <<<"$folders")"

"${as_root[@]}" cmake --install "$build_dir" --prefix "$prefix" --component tessarin
# cmake leaves its list in the build folder, owned by root after sudo: it joins the user's own
# list of this prefix (an update keeps what the earlier installs put in place), and goes.
mkdir -p "$lists"
{
    "${as_root[@]}" cat "$build_dir/install_manifest_tessarin.txt"
    echo
    [ ! -f "$manifest" ] || cat "$manifest"
    echo "$new_folders"
} | sed '/^$/d' | LC_ALL=C sort -u >"$manifest.new"
mv "$manifest.new" "$manifest"
"${as_root[@]}" rm -f "$build_dir/install_manifest_tessarin.txt"

echo "Tessarin is installed in $prefix; it is in the desktop's menu under Games."
case ":$PATH:" in
    *":$prefix/bin:"*) ;;
    *) echo "Note: $prefix/bin is not on PATH, where the menu entry looks for the program." >&2 ;;
esac
