#!/usr/bin/env bash
# Installs what is missing, builds Tessarin in Release and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
install_missing_packages
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build-release --target tessarin
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "Tessarin is built (build-release/tessarin) but there is no display to show it on." >&2
    echo "Run ./play.sh from a desktop session, or set QT_QPA_PLATFORM (for example offscreen)." >&2
    exit 1
fi
exec ./build-release/tessarin "$@"
