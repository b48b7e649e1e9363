#!/usr/bin/env bash
# Installs what is missing, builds Tessarin in Release and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
install_missing_packages
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build-release --target tessarin
exec ./build-release/tessarin "$@"
