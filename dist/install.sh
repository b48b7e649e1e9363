#!/usr/bin/env bash
# Builds Tessarin in Release and installs it for the desktop: the program, its pictures and
# sounds, the menu entry, the icons and the saved-game type, so that .tessarin files open in the
# game. PREFIX chooses where: /usr/local by default (through sudo when not root), or for
# example PREFIX=~/.local, which needs no root.
#   dist/install.sh               install (again after an update)
#   dist/install.sh --uninstall   remove every file the last install put in place
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build-release
manifest="$build_dir/install_manifest.txt"

# Runs a command as root only when the folder it writes in is not the user's own.
as_owner_of() {
    local dir="$1"
    shift
    while [ ! -e "$dir" ]; do dir="$(dirname "$dir")"; done
    if [ -w "$dir" ]; then "$@"; else sudo "$@"; fi
}

if [ "${1:-}" = "--uninstall" ]; then
    if [ ! -f "$manifest" ]; then
        echo "Nothing to uninstall: no install was made from $build_dir." >&2
        exit 1
    fi
    as_owner_of "$(dirname "$(head -n 1 "$manifest")")" cmake -DMANIFEST="$manifest" -P dist/uninstall.cmake
    exit 0
elif [ $# -gt 0 ]; then
    echo "usage: [PREFIX=<folder>] $0 [--uninstall]" >&2
    exit 2
fi

source scripts/common.sh
install_missing_packages
prefix="$(realpath -m "${PREFIX:-/usr/local}")"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$build_dir" --target tessarin
as_owner_of "$prefix" cmake --install "$build_dir" --prefix "$prefix"
echo "Tessarin is installed in $prefix; it is in the desktop's menu under Games."
case ":$PATH:" in
    *":$prefix/bin:"*) ;;
    *) echo "Note: $prefix/bin is not on PATH, where the menu entry looks for the program." >&2 ;;
esac
