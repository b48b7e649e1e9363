#!/usr/bin/env bash
# Removes what `cmake --install` put in place under a prefix, as listed in an install manifest
# (one path a line, whatever characters it holds), lets the desktop forget the saved-game type,
# the menu entry and the icons, then removes the folders of ours that are left empty.
#   dist/uninstall.sh <list> [<prefix>]
# dist/install.sh gives the prefix; cmake's `uninstall` target gives none, for its own list.
# The rules it keeps, each named by the functions that carry it:
#   1. Without a prefix, the prefix is that of bin/tessarin, and every line must lie in it.
#   2. With root rights, it follows only a list that root alone could have written, or removes nothing.
#   3. Only normalised absolute paths under the prefix go; a file that is a link goes as a link.
#   4. Nothing goes through a link, nor with root rights through a folder others than root may write in.
#   5. A folder goes only when it is ours: one the install made, or our data or module folder.
#   6. A folder of ours goes once nothing is left in it but the desktop's caches, which go with it.
#   7. The desktop's caches are refreshed, never through a link nor a folder of rule 4.
#   8. What is refused, or fails to go, is named, and the run fails.
set -uo pipefail
shopt -s nullglob dotglob
here="$(dirname -- "${BASH_SOURCE[0]}")"
# The root judge: parent, open_to_others, not_roots_alone.
source "$here/root_judge.sh"

# Our data and module folders, found from the prefix (rule 5).
own_folder='^((share|lib(/[^/]+)?)/tessarin)/'
# The media types of our package (linux/tessarin.xml): the MIME database build keeps the files it
# writes for them in folders of these names in the mime folder (rules 6 and 7).
mime_media_types=" application "
# The files the MIME database build writes in a mime folder (rule 6).
mime_database_files=" mime.cache globs globs2 magic aliases subclasses types icons generic-icons treemagic XMLnamespaces version "

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 <list> [<prefix>]" >&2
    exit 2
fi
manifest="$1"
prefix_given=0
[ $# -lt 2 ] || prefix_given=1
prefix="${2-}"
with_root_rights=0
[ "$(id -u)" != 0 ] || with_root_rights=1

# What the run finds and does, step after step.
installed=()       # the list's lines
under=""           # the prefix, without a trailing slash
prefix_open=""     # with root rights, why someone other than root may change what lies in the prefix
declare -A folder_open=()
files=()           # to remove
folders=()         # ours, to remove once empty
data_dir=""        # the share folder of the desktop files, whose caches are refreshed
not_removed=""     # what is named at the end, a line each
throughs=()        # the folders nothing is removed through, named once each, not with every path in them
declare -A through_why=()

make_sure_there_is_a_list() {
    if [ ! -f "$manifest" ]; then
        echo "No install manifest at $manifest: nothing was installed from this build folder." >&2
        exit 1
    fi
}

# Rule 2: with root rights, whoever may change the list would choose what goes.
follow_only_a_list_root_alone_wrote() {
    local why
    [ "$with_root_rights" = 1 ] || return 0
    why="$(not_roots_alone "$manifest")"
    if [ -n "$why" ]; then
        echo "Nothing is removed: $manifest is not root's alone ($why), and with root rights the" \
            "uninstall follows only a list that no one but root could have changed. Check what it" \
            "names, make it root's alone, and uninstall again." >&2
        exit 1
    fi
}

read_the_list() {
    local line
    while IFS= read -r line || [ -n "$line" ]; do
        [ -z "$line" ] || installed+=("$line")
    done <"$manifest"
}

# Rule 1: cmake writes its list cut at any ';' in a path: one line outside the prefix found from it
# means that the prefix itself may be cut from a longer one, and nothing of the list is followed.
find_the_prefix() {
    local line
    if [ "$prefix_given" = 1 ]; then
        under="${prefix%/}"
        return
    fi
    for line in "${installed[@]}"; do
        [[ "$line" != */bin/tessarin ]] || prefix="${line%/bin/tessarin}"
    done
    under="${prefix%/}"
    for line in "${installed[@]}"; do
        if [ -n "$prefix" ] && [[ "$line" != "$under"/* ]]; then
            echo "Nothing is removed: $manifest names $line, outside the prefix $prefix of its" \
                "bin/tessarin, so it is not the list of one install (cmake's own list cuts a path at" \
                "any ';')." >&2
            exit 1
        fi
    done
}

# Rule 4: why someone other than root may write in folder, a folder of the prefix, in opened, or
# nothing; asked of the system once for each folder.
judge_folder() {
    [ -n "${folder_open[$1]+judged}" ] || folder_open[$1]="$(open_to_others "$1")"
    opened="${folder_open[$1]}"
}

# Rules 3 and 4: why path may not be removed, in why, or nothing when it may; in through, the
# folder that leads to it if that is why: a link, or with root rights a folder others may write in.
# A folder's path is judged as a way through too, a file's not: the link is what goes.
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

# Rule 8: names path as not removed, with the last words of the error that the attempt gave, if
# any: why, as the system says it.
could_not_remove() {
    not_removed+=$'\n'"  $1: could not be removed${2:+ (${2##*: })}"
}

# Rules 3 to 5: each line becomes a file to remove, a folder of ours, or a refusal. Ours are the
# folders the list names with a trailing slash (dist/install.sh lists there those its install made:
# never one that was there before, nor the prefix itself), and our data and module folders
# share/tessarin and lib/tessarin with what lies in them.
sort_out_the_lines() {
    local line folder own
    if [ "$with_root_rights" = 1 ] && [ -n "$prefix" ]; then
        prefix_open="$(not_roots_alone "$under")"
    fi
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
        # The share folder the desktop files went to, for the caches.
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
}

# Rule 8: at once, as a process each would take seconds; a file that stays is asked about again
# for why.
remove_the_files() {
    local file
    [ ${#files[@]} -gt 0 ] || return 0
    rm -f -- "${files[@]}" 2>/dev/null
    for file in "${files[@]}"; do
        if [ -e "$file" ] || [ -L "$file" ]; then
            could_not_remove "$file" "$(rm -f -- "$file" 2>&1)"
        fi
    done
}

# Rule 7: the refresh writes in the cache folders, and in the mime folder it deletes and writes the
# files of the media types' folders. Whether it may go through path; if not, path is named.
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

# Rule 7: no refresh (data_dir emptied) when it would go through a cache folder it may not, or of
# the mime folder's entries, through a link or our media types' folders.
judge_the_refresh() {
    local cache entry mime_refreshed=1
    [ -n "$data_dir" ] || return 0
    for cache in mime applications icons icons/hicolor; do
        refresh_may_go_through "$data_dir/$cache" || {
            data_dir=""
            return
        }
    done
    for entry in "$data_dir/mime"/*; do
        [ -L "$entry" ] || [[ "$mime_media_types" == *" ${entry##*/} "* ]] || continue
        refresh_may_go_through "$entry" || mime_refreshed=0
    done
    [ "$mime_refreshed" = 1 ] || data_dir=""
}

# Rule 4: the folders nothing listed in was removed through, once each.
name_the_folders_not_gone_through() {
    local through
    for through in "${throughs[@]}"; do
        not_removed+=$'\n'"  $through: ${through_why[$through]}, so nothing listed in it is removed"
    done
}

# Rule 7: the refresh itself; a refresh that fails is said, and leaves the run's outcome as it is.
refresh_the_caches() {
    [ -n "$data_dir" ] || return 0
    cmake -DTESSARIN_DATA_DIR="$data_dir" -P "$here/linux/RefreshDesktopCaches.cmake" ||
        echo "The desktop's caches in $data_dir were not refreshed." >&2
}

# Rule 6: whether entry, in a mime folder without packages, is what the MIME database build writes
# there: one of its own files, or the folder of a media type of our package holding nothing but the
# .xml files it writes. With root rights, such a folder must be root's alone, as what is removed
# goes through it (rule 4).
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

# Rules 5 and 6: a folder of ours goes when nothing of anyone else's is left in it, judged on its
# own path; the desktop's caches (mimeinfo.cache, icon-theme.cache, and in a mime folder without
# packages what the MIME database build writes) describe others' files without being any. Deepest
# first, so that a folder's own folders have gone before it is looked at. Its entries are read from
# its literal path: nothing in the path is taken as a pattern.
remove_the_empty_folders() {
    local sorted=() folder generated entry left caches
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
}

# Rule 8: all that stays, named at once, fails the run.
name_what_stays() {
    [ -n "$not_removed" ] || return 0
    echo "Not removed:$not_removed" >&2
    exit 1
}

main() {
    make_sure_there_is_a_list
    follow_only_a_list_root_alone_wrote
    read_the_list
    find_the_prefix
    sort_out_the_lines
    remove_the_files
    judge_the_refresh
    name_the_folders_not_gone_through
    refresh_the_caches
    remove_the_empty_folders
    name_what_stays
}
main
