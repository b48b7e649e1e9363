#!/usr/bin/env bash
# Removes what `cmake --install` put in place under a prefix, as listed in an install manifest
# (one path a line, whatever characters it holds), lets the desktop forget the saved-game type,
# the menu entry and the icons, then removes the folders of ours that are left empty.
#   dist/uninstall.sh <list> [<prefix>]
#   dist/uninstall.sh --check-list <list>   says why root should not follow that list, if so
#                                           (or, given a prefix, remove anything from it)
# Without a prefix (cmake's own manifest in the build folder), the prefix is that of bin/tessarin,
# and every line must lie in it.
# Run with root rights, it follows only a list that root alone could have written, and otherwise
# removes nothing: whoever may change the list chooses what goes.
# Only normalised absolute paths under the prefix go, reached through no link, and a file that is
# a link goes as a link. Anything else, or what fails to go, is named, and the run fails.
# A folder goes only when it is ours and nothing of anyone else's is left in it, judged on its own
# path. Ours are the folders the list names with a trailing slash (dist/install.sh lists there
# those its install made: never one that was there before, nor the prefix itself), and our data
# and module folders share/tessarin and lib/tessarin with what lies in them. The desktop's caches
# (mimeinfo.cache, icon-theme.cache, and in a mime folder without packages what the MIME database
# build writes: its own files, and the folders of our package's media types holding nothing but
# its .xml files)
# describe others' files without being any: a folder of ours that holds nothing else goes with them.
# With root rights, nothing is removed through a folder, in the prefix or above it, that someone
# other than root may write in, as someone could swap what lies in it for a link meanwhile.
set -uo pipefail
here="$(dirname -- "${BASH_SOURCE[0]}")"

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

if [ $# -eq 2 ] && [ "$1" = --check-list ]; then
    why="$(not_roots_alone "$2")"
    [ -n "$why" ] || exit 0
    echo "$why"
    exit 1
elif [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 <list> [<prefix>] | --check-list <list>" >&2
    exit 2
fi

manifest="$1"
if [ ! -f "$manifest" ]; then
    echo "No install manifest at $manifest: nothing was installed from this build folder." >&2
    exit 1
fi
with_root_rights=0
[ "$(id -u)" != 0 ] || with_root_rights=1
if [ "$with_root_rights" = 1 ]; then
    why="$(not_roots_alone "$manifest")"
    if [ -n "$why" ]; then
        echo "Nothing is removed: $manifest is not root's alone ($why), and with root rights the" \
            "uninstall follows only a list that no one but root could have changed. Check what it" \
            "names, make it root's alone, and uninstall again." >&2
        exit 1
    fi
fi
installed=()
while IFS= read -r line || [ -n "$line" ]; do
    [ -z "$line" ] || installed+=("$line")
done <"$manifest"
if [ $# -ge 2 ]; then
    prefix="$2"
    under="${prefix%/}"
else
    prefix=""
    for line in "${installed[@]}"; do
        [[ "$line" != */bin/tessarin ]] || prefix="${line%/bin/tessarin}"
    done
    under="${prefix%/}"
    # cmake writes its list cut at any ';' in a path: one line outside the prefix found from it
    # means that the prefix itself may be cut from a longer one, and nothing of the list is followed.
    for line in "${installed[@]}"; do
        if [ -n "$prefix" ] && [[ "$line" != "$under"/* ]]; then
            echo "Nothing is removed: $manifest names $line, outside the prefix $prefix of its" \
                "bin/tessarin, so it is not the list of one install (cmake's own list cuts a path at" \
                "any ';')." >&2
            exit 1
        fi
    done
fi

# With root rights, why someone other than root may change what lies in the prefix (see
# not_roots_alone), or nothing.
prefix_open=""
if [ "$with_root_rights" = 1 ] && [ -n "$prefix" ]; then
    prefix_open="$(not_roots_alone "$under")"
fi
# Why someone other than root may write in folder, a folder of the prefix, in opened, or nothing;
# asked of the system once for each folder.
declare -A folder_open=()
judge_folder() {
    [ -n "${folder_open[$1]+judged}" ] || folder_open[$1]="$(open_to_others "$1")"
    opened="${folder_open[$1]}"
}

# Why path may not be removed, in why, or nothing when it may; in through, the folder that leads
# to it if that is why: a link, or with root rights a folder others may write in. A folder's path
# is judged as a way through too, a file's not: the link is what goes.
refusal() {
    local path="$1" is_folder="$2" folder
    why=""
    through=""
    if [ -z "$prefix" ]; then
        why="no prefix to remove it from"
    elif [[ "$path" != /* ]]; then
        why="not an absolute path"
    elif [[ "$path/" == *//* || "$path/" == */./* || "$path/" == */../* ]]; then
        why="not a normalised path"
    elif [[ "$path" != "$under"/* || "$path" == "$under/" ]]; then
        why="not in the prefix $prefix"
    else
        folder="$path"
        if [ "$is_folder" != 1 ]; then
            parent "$path"
            folder="$up"
        fi
        # A link on the way is named before a folder that others may write in.
        while [ "$folder" != "$under" ] && [ "$folder" != / ]; do
            if [ -L "$folder" ]; then
                why="a link"
                through="$folder"
                return
            fi
            if [ "$with_root_rights" = 1 ] && [ -z "$through" ]; then
                judge_folder "$folder"
                if [ -n "$opened" ]; then
                    why="$opened"
                    through="$folder"
                fi
            fi
            parent "$folder"
            folder="$up"
        done
        if [ -z "$through" ] && [ -n "$prefix_open" ]; then
            why="$prefix_open"
            through="$under"
        fi
    fi
}

# Names path as not removed, with the last words of the error that the attempt gave, if any:
# why, as the system says it.
could_not_remove() {
    not_removed+=$'\n'"  $1: could not be removed${2:+ (${2##*: })}"
}

data_dir=""
files=()
folders=()
not_removed=""
throughs=() # the folders nothing is removed through, named once each, not with every path in them
declare -A through_why=()
own_folder='^((share|lib(/[^/]+)?)/tessarin)/'
for line in "${installed[@]}"; do
    folder=""
    if [[ "$line" == ?*/ ]]; then
        folder="${line%/}"
        refusal "$folder" 1
    else
        refusal "$line" 0
    fi
    if [ -n "$through" ]; then
        if [ -z "${through_why[$through]+named}" ]; then
            through_why[$through]="$why"
            throughs+=("$through")
        fi
        continue
    elif [ -n "$why" ]; then
        not_removed+=$'\n'"  $line: $why"
        continue
    elif [ -n "$folder" ]; then
        folders+=("$folder")
        continue
    fi
    if [ -e "$line" ] || [ -L "$line" ]; then
        echo "Removing $line"
        files+=("$line")
    fi
    # The share folder the desktop files went to, for the caches below.
    [[ "$line" != */applications/tessarin.desktop ]] || data_dir="${line%/applications/tessarin.desktop}"
    # The folders from our data or module folder down to the file, found from the prefix so that a
    # prefix that is itself named "tessarin" never counts.
    if [[ "${line#"$under"/}" =~ $own_folder ]]; then
        own="$under/${BASH_REMATCH[1]}"
        parent "$line"
        while [[ "$up" == "$own" || "$up" == "$own"/* ]]; do
            folders+=("$up")
            parent "$up"
        done
    fi
done

# At once, as a process each would take seconds; a file that stays is asked about again for why.
if [ ${#files[@]} -gt 0 ]; then
    rm -f -- "${files[@]}" 2>/dev/null
    for file in "${files[@]}"; do
        if [ -e "$file" ] || [ -L "$file" ]; then
            could_not_remove "$file" "$(rm -f -- "$file" 2>&1)"
        fi
    done
fi

# The media types of our package (linux/tessarin.xml): the MIME database build keeps the files it
# writes for them in folders of these names in the mime folder.
mime_media_types=" application "

# The refresh writes in the cache folders, and in the mime folder it deletes and writes the files of
# the media types' folders: never through a link, nor with root rights through a folder others may
# write in. Whether it may go through path; if not, path is named.
refresh_may_go_through() {
    opened=""
    if [ -L "$1" ]; then
        opened="a link"
    elif [ "$with_root_rights" = 1 ] && [ -d "$1" ]; then
        judge_folder "$1"
    fi
    [ -n "$opened" ] || return 0
    not_removed+=$'\n'"  $1: $opened, so the desktop's caches are not refreshed"
    return 1
}
shopt -s nullglob dotglob
if [ -n "$data_dir" ]; then
    for cache in mime applications icons icons/hicolor; do
        refresh_may_go_through "$data_dir/$cache" || {
            data_dir=""
            break
        }
    done
fi
if [ -n "$data_dir" ]; then
    mime_refreshed=1
    for entry in "$data_dir/mime"/*; do
        # Of the mime folder's entries, the refresh goes through a link, and our media types' folders.
        [ -L "$entry" ] || [[ "$mime_media_types" == *" ${entry##*/} "* ]] || continue
        refresh_may_go_through "$entry" || mime_refreshed=0
    done
    [ "$mime_refreshed" = 1 ] || data_dir=""
fi
for through in "${throughs[@]}"; do
    not_removed+=$'\n'"  $through: ${through_why[$through]}, so nothing listed in it is removed"
done
if [ -n "$data_dir" ]; then
    cmake -DTESSARIN_DATA_DIR="$data_dir" -P "$here/linux/RefreshDesktopCaches.cmake" ||
        echo "The desktop's caches in $data_dir were not refreshed." >&2
fi

# Whether entry, in a mime folder, is what the MIME database build writes there: one of its own
# files, or the folder of a media type of our package holding nothing but the .xml files it
# writes. With root rights, such a folder must be root's alone, as what is removed goes through it.
mime_database_files=" mime.cache globs globs2 magic aliases subclasses types icons generic-icons treemagic XMLnamespaces version "
mime_database_entry() {
    local entry="$1" name="${1##*/}" inner
    [ ! -L "$entry" ] || return 1
    if [ -f "$entry" ]; then
        [[ "$mime_database_files" == *" $name "* ]]
        return
    fi
    [ -d "$entry" ] && [[ "$mime_media_types" == *" $name "* ]] || return 1
    if [ "$with_root_rights" = 1 ]; then
        judge_folder "$entry"
        [ -z "$opened" ] || return 1
    fi
    for inner in "$entry"/*; do
        [[ "$inner" == *.xml ]] && [ -f "$inner" ] && [ ! -L "$inner" ] || return 1
    done
}

# Deepest first, so that a folder's own folders have gone before it is looked at. Its entries
# are read from its literal path: nothing in the path is taken as a pattern.
sorted=()
[ ${#folders[@]} -eq 0 ] || mapfile -d '' -t sorted < <(printf '%s\0' "${folders[@]}" | LC_ALL=C sort -zru)
for folder in "${sorted[@]}"; do
    if [ ! -d "$folder" ] || [ -L "$folder" ]; then
        continue
    fi
    # A mime folder without packages holds the database built from them, and maybe others' files.
    generated=0
    if [ -n "$data_dir" ] && [ "$folder" = "$data_dir/mime" ] && [ ! -d "$folder/packages" ]; then
        generated=1
    fi
    left=()
    caches=()
    for entry in "$folder"/*; do
        if [ "$generated" = 1 ] && mime_database_entry "$entry"; then
            caches+=("$entry")
        elif [[ "$entry" == "$folder/mimeinfo.cache" || "$entry" == "$folder/icon-theme.cache" ]] &&
            [ -f "$entry" ] && [ ! -L "$entry" ]; then
            caches+=("$entry")
        else
            left+=("$entry")
        fi
    done
    [ ${#left[@]} -eq 0 ] || continue
    echo "Removing $folder"
    [ ${#caches[@]} -eq 0 ] || rm -rf -- "${caches[@]}" 2>/dev/null
    if ! rmdir -- "$folder" 2>/dev/null; then
        could_not_remove "$folder/" "$(rmdir -- "$folder" 2>&1)"
    fi
done

if [ -n "$not_removed" ]; then
    echo "Not removed:$not_removed" >&2
    exit 1
fi
