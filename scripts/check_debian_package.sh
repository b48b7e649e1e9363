#!/usr/bin/env bash
# Builds the Debian package as a Debian 13 machine would and checks it for real. Needs root (debootstrap,
# mount and chroot do):
#   sudo scripts/check_debian_package.sh
# In a fresh minimal Debian 13 root with this work tree's files: installs what packages.txt lists and
# lintian, builds in Release with `--target package`, and checks the package's files, its control fields
# and lintian's verdict (no error). Then, in a second fresh root, as apt on a user's machine:
#   - without its recommended packages, the game starts and finds its pictures and sounds;
#   - with them, `apt-get install ./tessarin_*.deb` installs the game alone, dpkg's triggers register the
#     saved-game type and the menu entry, and the game starts, finds its data, loads its audio module and
#     Qt's French texts, and takes a saved game handed over by a later launch;
#   - `apt-get purge tessarin` leaves none of its files, and the caches no longer name the game.
# Every root's mounts are undone after each step, also on failure, and the roots are removed at the end.
# With a package as argument (one built for Debian 13), that one is checked and none is built;
# PACKAGE_DIR=<folder> keeps a copy of the package checked.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
    echo "Debian roots are made and entered with root rights: run this as root (sudo $0)." >&2
    exit 1
fi
source scripts/common.sh
source scripts/debian_root.sh
install_missing_packages debootstrap file
release=trixie
started=$SECONDS

fail() {
    echo "check_debian_package: $*" >&2
    exit 1
}

# Nothing may stay mounted under a root between steps.
check_unmounted() {
    [ -z "$(debian_root_mounts "$1")" ] || fail "something is still mounted under $(realpath -m "$1")"
}

# A fresh root's path in the variable named $2. Made in this shell, not in a subshell, so that the
# library knows it and removes it at the end whatever happens.
new_root() {
    local root
    root="$(mktemp -d "${TMPDIR:-/var/tmp}/tessarin-deb-$1.XXXXXX")"
    rmdir "$root"
    debian_root_fresh "$release" "$root"
    # A root thrown away after the run need not outlive a power cut: dpkg skips its syncs there, which
    # are most of a package install's time on a busy disk.
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/tessarin-check-unsafe-io"
    printf -v "$2" '%s' "$root"
}

# --- The package, built in a fresh root ---------------------------------------------------------------
given="${1:-}"
new_root build build_root
if [ -n "$given" ]; then
    mkdir -p "$build_root/tessarin/build-deb"
    cp "$given" "$build_root/tessarin/build-deb/"
else
    debian_root_copy_source "$build_root" /tessarin
    echo "Building the package in a fresh Debian 13 root ($build_root)..."
    debian_root_chroot "$build_root" /bin/bash -c '
        set -euo pipefail
        cd /tessarin
        source scripts/common.sh
        # What apt and dpkg say is shown only when they fail.
        ( install_missing_packages; install_missing_packages lintian ) >/tmp/packages.log 2>&1 ||
            { tail -n 50 /tmp/packages.log; exit 1; }
        echo "packages installed after $SECONDS s"
        cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
        cmake --build build-deb --target package
        echo "package built after $SECONDS s; lintian:"
        # Errors fail the run; warnings and notes are shown.
        lintian --fail-on error --display-info build-deb/tessarin_*.deb
    '
    check_unmounted "$build_root"
fi
build_time=$((SECONDS - started))
debs=("$build_root"/tessarin/build-deb/tessarin_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one package, found: ${debs[*]}"
deb="${debs[0]}"
version="$(sed -n 's/^project(Tessarin VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)"
arch="$(debian_root_chroot "$build_root" dpkg --print-architecture)"
[ "$(basename "$deb")" = "tessarin_${version}_${arch}.deb" ] || fail "the package is named $(basename "$deb")"
# PACKAGE_DIR=<folder> keeps a copy of the package there.
[ -z "${PACKAGE_DIR:-}" ] || cp "$deb" "$PACKAGE_DIR/"

# --- Its control fields ----------------------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tessarin ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
depends="$(field Depends)"
recommends="$(field Recommends)"
for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libc6; do
    grep -Eq "(^|, )${library}t?6?4? " <<<"$depends" || fail "Depends lacks $library: $depends"
done
! grep -q -- '-dev\b' <<<"$depends, $recommends" || fail "a development package is required: $depends / $recommends"
# Qt Multimedia is the audio module's alone: recommended, since the game plays silently without it.
! grep -q libqt6multimedia <<<"$depends" || fail "Depends holds Qt Multimedia: $depends"
for package in libqt6multimedia6 qt6-translations-l10n xdg-utils; do
    grep -Eq "(^|, )${package}( |,|$)" <<<"$recommends" || fail "Recommends lacks $package: $recommends"
done
description="$(field Description)"
summary="$(head -n 1 <<<"$description")"
[ "$summary" = "Find the hidden row of coloured pegs" ] || fail "the summary reads: $summary"
grep -q "^ Tessarin is a code-breaking game" <<<"$description" || fail "no extended description: $description"
grep -q "The interface is in French" <<<"$description" || fail "the description does not say the interface is French"
# No maintainer script: a private module needs no ldconfig, and dpkg's triggers make the caches.
scripts="$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v -e '^$' -e '^control$' -e '^md5sums$' || true)"
[ -z "$scripts" ] || fail "the package has control files besides control and md5sums: $scripts"

# --- Its files ---------------------------------------------------------------------------------------------
files="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print substr($6, 2) }' | LC_ALL=C sort)"
expected="$( (
    echo /usr/games/tessarin
    echo /usr/lib/tessarin/libtessarin_audio.so
    echo /usr/share/applications/tessarin.desktop
    echo /usr/share/doc/tessarin/changelog.gz
    echo /usr/share/doc/tessarin/copyright
    echo /usr/share/man/man6/tessarin.6.gz
    echo /usr/share/metainfo/org.example.tessarin.metainfo.xml
    echo /usr/share/mime/packages/tessarin.xml
    (cd dist/linux/icons && find . -type f | sed 's|^\.|/usr/share/icons|')
    (cd resources && find . -type f | sed 's|^\.|/usr/share/tessarin|')
) | LC_ALL=C sort)"
if [ "$files" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$files") >&2 || true
    fail "the package's files are not the game's (< expected, > in the package)"
fi
# Stripped, as Debian ships programs.
for binary in usr/games/tessarin usr/lib/tessarin/libtessarin_audio.so; do
    dpkg-deb --fsys-tarfile "$deb" | tar -xO "./$binary" | file - | grep -q ', stripped' || fail "$binary is not stripped"
done

# --- Installed and removed by apt in a fresh root ---------------------------------------------------------
new_root install install_root
cp "$deb" "$install_root/tmp/"
cp tests/data/game4_cheated.tessarin "$install_root/tmp/"
debian_root_remove "$build_root"
echo "Installing the package in a fresh Debian 13 root ($install_root), after $((SECONDS - started)) s..."

# Run in the root: the game started offscreen as a player would, with a home of its own. It must take
# a saved game that a later launch hands over (which it answers only once started; it opens it once
# the donation reminder of a first start is closed), open its data and, once its first frame is
# shown, look for its audio module. $1 says whether the module's libraries
# are installed, and so whether the module must load and Qt's French texts be read.
game_starts() {
    local with_recommends="$1" home=/tmp/player trace game strace_pid i
    rm -rf "$home"
    mkdir -p -m 700 "$home/runtime"
    cp /tmp/game4_cheated.tessarin "$home/"
    export HOME="$home" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen
    trace="$home/trace"
    strace -f -qq -e trace=openat -o "$trace" /usr/games/tessarin >"$home/output" 2>&1 &
    strace_pid=$!
    # The game listens once started; the later launch waits for that, then 10 s at most for its answer.
    for i in $(seq 300); do
        [ -z "$(find "$home/runtime" -type s 2>/dev/null)" ] || break
        kill -0 "$strace_pid" 2>/dev/null || { cat "$home/output"; echo "the game ended at start-up"; return 1; }
        sleep 0.1
    done
    if ! timeout 60 /usr/games/tessarin "$home/game4_cheated.tessarin"; then
        cat "$home/output"
        echo "the running game did not take the saved game a later launch handed over"
        return 1
    fi
    # Once its first frame is shown, the game looks for its audio module.
    for i in $(seq 300); do
        ! grep -q 'libtessarin_audio\.so"' "$trace" || break
        sleep 0.1
    done
    game="$(ps -o pid= --ppid "$strace_pid" | tr -d ' ')"
    kill "$game"
    wait "$strace_pid" || true
    local opened missing
    opened="$(grep -Ec '"/usr/share/tessarin/[^"]+\.(png|wav)", [^=]*= [0-9]+$' "$trace" || true)"
    missing="$(grep -E '"/usr/share/tessarin/[^"]*", [^=]*= -1 ' "$trace" || true)"
    echo "the game read $opened of its files in /usr/share/tessarin"
    [ "$opened" -ge 20 ] || { echo "too few: it did not find its data"; return 1; }
    [ -z "$missing" ] || { echo "it missed some of its files:"; echo "$missing"; return 1; }
    if [ "$with_recommends" = yes ]; then
        grep -Eq '"/usr/lib/tessarin/libtessarin_audio\.so", [^=]*= [0-9]+$' "$trace" ||
            { grep audio "$trace"; echo "it did not load its audio module"; return 1; }
        grep -Eq 'libQt6Multimedia\.so\.6", [^=]*= [0-9]+$' "$trace" || { echo "its module did not load Qt Multimedia"; return 1; }
        grep -Eq '/qtbase_fr\.qm", [^=]*= [0-9]+$' "$trace" || { echo "it did not read Qt's French texts"; return 1; }
    else
        ! grep -Eq 'libQt6Multimedia\.so\.6", [^=]*= [0-9]+$' "$trace" || { echo "Qt Multimedia is installed"; return 1; }
        grep -q 'libtessarin_audio\.so"' "$trace" || { echo "it did not look for its audio module"; return 1; }
    fi
    rm -rf "$home"
}

# Every file of the root but the package system's own records, caches and logs, and the temporary files.
root_files() {
    find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /run -o -path /tmp -o -path /var/lib/dpkg \
        -o -path /var/lib/apt -o -path /var/cache -o -path /var/log -o -path /root \) -prune -o -print | LC_ALL=C sort
}

in_install_root() {
    debian_root_chroot "$install_root" /bin/bash -c "set -euo pipefail; export DEBIAN_FRONTEND=noninteractive
        $(declare -f game_starts root_files); $1"
    check_unmounted "$install_root"
}

deb_in_root="/tmp/$(basename "$deb")"
in_install_root "
    apt-get update -qq
    # The tools of the check, and the desktop's cache makers whose triggers register the game.
    apt-get install -y -qq --no-install-recommends strace procps shared-mime-info desktop-file-utils >/dev/null
    echo 'Without its recommended packages:'
    apt-get install -y -qq --no-install-recommends $deb_in_root >/dev/null
    game_starts no
    apt-get purge -y -qq tessarin >/dev/null
    apt-get satisfy -y -qq \"\$(dpkg-deb -f $deb_in_root Recommends)\" >/dev/null
    root_files >/tmp/files-before
    dpkg-query -W -f '\${Package}\n' | LC_ALL=C sort >/tmp/packages-before
"
echo "With them:"
in_install_root "
    apt-get install -y -qq $deb_in_root >/dev/null
    dpkg-query -W -f '\${Package}\n' | LC_ALL=C sort >/tmp/packages-after
    added=\"\$(comm -13 /tmp/packages-before /tmp/packages-after | tr '\n' ' ')\"
    removed=\"\$(comm -23 /tmp/packages-before /tmp/packages-after | tr '\n' ' ')\"
    [ \"\$added\" = 'tessarin ' ] && [ -z \"\$removed\" ] ||
        { echo \"apt changed other packages than the game: added \$added, removed \$removed\"; exit 1; }
    # The triggers' caches: the type's name pattern and the entry that opens it.
    grep -q '^[0-9]*:application/x-tessarin:\*\.tessarin\$' /usr/share/mime/globs2 ||
        { echo 'the MIME database does not know .tessarin files'; exit 1; }
    [ -f /usr/share/mime/application/x-tessarin.xml ] || { echo 'the MIME database has no entry for the type'; exit 1; }
    grep -q '^application/x-tessarin=tessarin\.desktop;\$' /usr/share/applications/mimeinfo.cache ||
        { echo 'the menu entry is not registered for saved games'; exit 1; }
    [ \"\$(XDG_CURRENT_DESKTOP= xdg-mime query default application/x-tessarin)\" = tessarin.desktop ] ||
        { echo 'xdg-mime does not open saved games with the game'; exit 1; }
    echo 'saved-game type and menu entry registered'
    game_starts yes
    dpkg-query -L tessarin >/tmp/package-files
    apt-get purge -y -qq tessarin >/dev/null
    while IFS= read -r path; do
        [ ! -e \"\$path\" ] || [ -d \"\$path\" ] || { echo \"left by the purge: \$path\"; exit 1; }
    done </tmp/package-files
    root_files >/tmp/files-after
    if ! diff /tmp/files-before /tmp/files-after; then
        echo 'the purge left the root otherwise than before the install (< before, > after)'; exit 1
    fi
    ! grep -rl tessarin /usr/share/mime /usr/share/applications ||
        { echo 'a cache still names the game'; exit 1; }
    echo 'apt-get purge tessarin left none of its files'
"
debian_root_remove "$install_root"
check_unmounted "$install_root"
echo "Debian package checked: built in $build_time s, all in $((SECONDS - started)) s."
