#!/bin/sh
# Runs one test program in a home and configuration folders of its own, made fresh and removed
# afterwards, so that nothing a test (or Qt under it) writes ever lands in the real home.
home="$(mktemp -d "${TMPDIR:-/tmp}/tessarin-test-home.XXXXXX")" || exit 1
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/runtime"
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state" XDG_RUNTIME_DIR="$home/runtime" \
    "$@"
