#!/usr/bin/env bash
# Installs what is missing, builds Tessarin and its tests, and runs every test headless.
# Set BUILD_DIR and CMAKE_ARGS to build elsewhere or with other options (the CI's sanitizer pass does).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
install_missing_packages
build_dir="${BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" ${CMAKE_ARGS:-}
cmake --build "$build_dir"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
