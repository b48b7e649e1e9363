#!/usr/bin/env bash
# Builds Tessarin in Release and installs it for the desktop: the program, its pictures and
# sounds, the menu entry, the icons and the saved-game type, so that .tessarin files open in the
# game. PREFIX chooses where: /usr/local by default (through sudo when not root), or for
# example PREFIX=~/.local, which needs no root.
#   [PREFIX=<folder>] dist/install.sh               install (again after an update)
#   [PREFIX=<folder>] dist/install.sh --uninstall   remove what the installs into that prefix put in place
# INSTALL_FROM=<build folder> installs that build as it is, without building (the tests use it).
set -euo pipefail
# The list of what an install put in place holds one path a line: a line end in the prefix would
# cut every path of it in two, and the install could never be undone.
if [[ "${PREFIX:-}" == *$'\n'* ]]; then
    echo "Not using PREFIX=${PREFIX@Q}: its name holds a line end, and the list of what the install" \
        "puts in place, one path a line, could not name its files. Choose a folder without one." >&2
    exit 1
fi
prefix="$(realpath -m "${PREFIX:-/usr/local}")"
cd "$(dirname "$0")/.."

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
    need_rights "Uninstalling from" "Run this script as root to uninstall."
elif [ $# -gt 0 ]; then
    echo "usage: [PREFIX=<folder>] $0 [--uninstall]" >&2
    exit 2
else
    need_rights "Installing into" "Run this script as root, or install for yourself alone, which needs no root:
  PREFIX=~/.local $0"
fi

# What the installs into each prefix put in place: one list per prefix, named from it, so that
# each prefix uninstalls on its own. The list tells a later uninstall what to remove: that of an
# install with root rights is root's, in root's own state folder (through sudo, that of root's
# home), where no one else may change it.
name="${prefix//%/%25}"
name="${name//\//%2F}.txt"
user_lists="${XDG_STATE_HOME:-$HOME/.local/state}/tessarin/installs"
lists="$user_lists"
with_root_rights=0
if [ ${#as_root[@]} -gt 0 ]; then
    lists="$(getent passwd root | cut -d: -f6)/.local/state/tessarin/installs"
    with_root_rights=1
elif [ "$(id -u)" = 0 ]; then
    with_root_rights=1
fi
manifest="$lists/$name"

# Runs a command on the lists as their owner: root, leaving no write to group or others, for an
# install with root rights; the user otherwise.
on_lists() {
    if [ "$with_root_rights" = 1 ]; then
        "${as_root[@]}" sh -c 'umask 022 && exec "$@"' sh "$@"
    else
        "$@"
    fi
}

if [ "${1:-}" = "--uninstall" ]; then
    # An install by an earlier version of this script left its list in the user's state folder,
    # or before that in the build folder.
    legacy=build-release/install_manifest.txt
    if on_lists test -f "$manifest"; then
        :
    elif [ -f "$user_lists/$name" ]; then
        manifest="$user_lists/$name"
    elif [ -f "$legacy" ] && [[ "$(head -n 1 "$legacy")" == "$prefix"/* ]]; then
        manifest="$legacy"
    else
        echo "Nothing to uninstall: no install of yours was made into $prefix." >&2
        exit 1
    fi
    # The uninstall is told the prefix, and removes nothing outside it; with root rights, it
    # follows only a list that root alone could have changed.
    if ! "${as_root[@]}" bash dist/uninstall.sh "$manifest" "$prefix"; then
        echo "Tessarin is not wholly uninstalled from $prefix: what was not removed is named above;" \
            "the list stays in $manifest." >&2
        if [ "$with_root_rights" = 1 ] && [ "$manifest" != "$lists/$name" ]; then
            echo "That list was kept where others than root may change it, by an earlier version of this" \
                "script: once you have checked what it names, move it to $lists/$name, owned by root," \
                "and uninstall again." >&2
        fi
        exit 1
    fi
    if [ "$manifest" = "$lists/$name" ]; then
        on_lists rm -f "$manifest"
        on_lists rmdir "$lists" "$(dirname "$lists")" 2>/dev/null || true
    else
        rm -f "$manifest"
    fi
    echo "Tessarin is uninstalled from $prefix."
    exit 0
fi

# An install with root rights keeps its list only where root alone writes.
check_lists_place() {
    [ "$with_root_rights" = 1 ] || return 0
    if ! why="$("${as_root[@]}" bash dist/root_judge.sh "$manifest")"; then
        echo "Not installing into $prefix: the list of what an install with root rights puts in place" \
            "would be kept in $lists, and $why, so that someone other than root could choose what a" \
            "later uninstall removes." >&2
        echo "Run this script with root's own home (sudo -H), or make that folder and those above it" \
            "root's and writable by root alone." >&2
        exit 1
    fi
}
check_lists_place
# Nor would an uninstall with root rights remove anything through a folder, in the prefix or above
# it, that someone other than root may write in: an install there could never be undone.
if [ "$with_root_rights" = 1 ] && ! why="$("${as_root[@]}" bash dist/root_judge.sh "$prefix")"; then
    echo "Not installing into $prefix: $why, and with root rights the uninstall removes nothing through" \
        "such a folder, so the install could not be undone. Make that folder root's and writable by root" \
        "alone, or choose another prefix." >&2
    exit 1
fi
if [ -n "${INSTALL_FROM:-}" ]; then
    build_dir="$INSTALL_FROM"
else
    source scripts/common.sh
    install_missing_packages
    build_dir=build-release
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
    cmake --build "$build_dir" --target tessarin
fi

# What this install puts in place and the folders it makes, found by staging it first: the
# uninstall removes those files, and those folders once they are empty again, never a folder that
# was there before. cmake's own list of the files is no use here: it cuts a path at any ';'.
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build_dir" --prefix "$prefix" --component tessarin >/dev/null
files="$(cd "$stage$prefix" && find . -mindepth 1 ! -type d)"
folders="$(cd "$stage$prefix" && find . -mindepth 1 -type d)"
# A folder of the prefix that is a link would take the install (and the uninstall) elsewhere; a
# link among the mime folder's entries would take the refresh of the MIME database, which deletes
# and writes files in them.
links="$(shopt -s nullglob dotglob
    while IFS= read -r dir; do
        if [ -L "$prefix/${dir#./}" ]; then
            echo "  $prefix/${dir#./}"
        elif [[ "$dir" == */mime ]]; then
            for entry in "$prefix/${dir#./}"/*; do
                [ ! -L "$entry" ] || echo "  $entry"
            done
        fi
    done <<<"$folders")"
if [ -n "$links" ]; then
    echo "Not installing into $prefix: these folders of it are links, which the install would follow:" >&2
    echo "$links" >&2
    exit 1
fi
new_folders="$(while IFS= read -r dir; do
    [ -e "$prefix/${dir#./}" ] || echo "$prefix/${dir#./}/"
done <<<"$folders")"

# An install that could not keep its list could never be undone: the list's place is made, judged
# again now that it is there (someone may have made part of it meanwhile), and the list written
# before anything is put in place, with all that the install puts there, so that an install that
# stops half way is undone too. It keeps what the earlier installs into this prefix put in place
# (an update may have dropped some).
on_lists mkdir -p "$lists"
check_lists_place
earlier="$(! on_lists test -f "$manifest" || on_lists cat "$manifest")"
# Writes the list from the paths on the input, with what the earlier installs put in place.
write_list() {
    { cat; echo "$earlier"; } | sed '/^$/d' | LC_ALL=C sort -u | on_lists sh -c 'cat >"$1"' sh "$manifest.new" &&
        on_lists mv "$manifest.new" "$manifest"
}
trap 'rm -rf "$stage"; on_lists rm -f "$manifest.new"' EXIT
if ! error="$({
    while IFS= read -r file; do
        echo "$prefix/${file#./}"
    done <<<"$files"
    echo "$new_folders"
} | write_list 2>&1)"; then
    echo "Not installing into $prefix: the list of what it puts in place cannot be written at" \
        "$manifest${error:+ (${error##*: })}, and without it the install could not be undone." >&2
    on_lists rmdir "$lists" "$(dirname "$lists")" 2>/dev/null || true
    exit 1
fi
# The files that were there before the install and that no earlier install listed: others' own.
declare -A listed=() theirs=()
while IFS= read -r path; do
    [ -z "$path" ] || listed[$path]=1
done <<<"$earlier"
while IFS= read -r file; do
    path="$prefix/${file#./}"
    if { [ -e "$path" ] || [ -L "$path" ]; } && [ -z "${listed[$path]:-}" ]; then
        theirs[$path]=1
    fi
done <<<"$files"

if ! "${as_root[@]}" cmake --install "$build_dir" --prefix "$prefix" --component tessarin; then
    # Of what the list names, a file that was there and that the install did not write (its content
    # is not ours) goes from it, and so do the files and folders it did not reach: the uninstall
    # would otherwise take the user's files.
    if { while IFS= read -r file; do
        path="$prefix/${file#./}"
        if [ -n "${theirs[$path]:-}" ]; then
            [ -L "$path" ] || ! cmp -s -- "$stage$path" "$path" || echo "$path"
        elif [ -e "$path" ] || [ -L "$path" ]; then
            echo "$path"
        fi
    done <<<"$files"
        while IFS= read -r folder; do
            [ -z "$folder" ] || [ ! -d "$folder" ] || echo "$folder"
        done <<<"$new_folders"
    } | write_list; then
        echo "Tessarin is not wholly installed in $prefix: the folders it made and the files it wrote are" \
            "listed in $manifest, and PREFIX=${prefix@Q} $0 --uninstall removes them; a file that was" \
            "there before and that it did not write is not listed, and stays." >&2
    else
        echo "Tessarin is not wholly installed in $prefix: the list in $manifest names all that the install" \
            "would have put in place, and could not be narrowed to what it did: check what it names before" \
            "PREFIX=${prefix@Q} $0 --uninstall removes it." >&2
    fi
    exit 1
fi
# cmake's own list, left in the build folder and owned by root after sudo, goes.
"${as_root[@]}" rm -f "$build_dir/install_manifest_tessarin.txt"

echo "Tessarin is installed in $prefix; it is in the desktop's menu under Games."
case ":$PATH:" in
    *":$prefix/bin:"*) ;;
    *) echo "Note: $prefix/bin is not on PATH, where the menu entry looks for the program." >&2 ;;
esac
