#!/usr/bin/env bash
# Judges whether someone other than root could change a path, or what would be made at it: what
# root follows (an install's list) or removes through (a prefix) must be root's alone, or whoever
# may change it chooses what root does.
#   dist/root_judge.sh <path>   says why someone other than root could change path, and fails;
#                               says nothing when it is root's alone
# dist/uninstall.sh sources it for its functions (its rules 2 and 4); dist/install.sh runs it with
# root rights before installing, so that it installs nothing its uninstall could not undo.

# The folder that holds path, in up (a function that prints it would cost a process a call).
parent() {
    up="${1%/*}"
    up="${up:-/}"
}

# Why someone other than root may change what is at path itself, or nothing: it belongs to someone
# else, or others may write in it (a folder with the sticky bit, as /tmp, aside: others may add
# their own files there but not touch root's). A link's own rights count for nothing. What is not
# there holds nothing: only the folders above it count; any other failure to look is named.
open_to_others() {
    local path="$1" said owner mode
    if ! said="$(LC_ALL=C stat -c '%u %a' -- "$path" 2>&1)"; then
        [[ "$said" == *": No such file or directory" || "$said" == *": Not a directory" ]] ||
            echo "could not be checked (${said##*: })"
        return
    fi
    read -r owner mode <<<"$said"
    if [ "$owner" != 0 ]; then
        echo "belongs to $(stat -c %U -- "$path")"
    elif [ ! -L "$path" ] && ((8#$mode & 8#022)) && ! { [ -d "$path" ] && ((8#$mode & 8#1000)); }; then
        echo "may be written by others than root"
    fi
}

# Why someone other than root could change path, or what would be made at it, or nothing. The
# nearest path that exists and every folder above it must be root's alone (see open_to_others).
# A link on the way is checked, and so is where the links lead.
not_roots_alone() {
    local path="$1" real why
    [[ "$path" == /* ]] || path="$PWD/$path"
    while [ ! -e "$path" ] && [ ! -L "$path" ]; do
        parent "$path"
        path="$up"
    done
    real="$(realpath -e -- "$path" 2>/dev/null)" || {
        echo "$path leads nowhere"
        return
    }
    for path in "$path" "$real"; do
        while :; do
            why="$(open_to_others "$path")"
            if [ -n "$why" ]; then
                echo "$path $why"
                return
            fi
            [ "$path" != / ] || break
            parent "$path"
            path="$up"
        done
    done
}

# Run rather than sourced: the judgement of one path.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -uo pipefail
    if [ $# -ne 1 ]; then
        echo "usage: $0 <path>" >&2
        exit 2
    fi
    why="$(not_roots_alone "$1")"
    [ -n "$why" ] || exit 0
    echo "$why"
    exit 1
fi
