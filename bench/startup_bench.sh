#!/usr/bin/env bash
# Start-up of the game against a bare Qt Widgets window of the same size with a menu bar: builds
# both in Release and launches them in turn N times (default 15) under the current X display,
# each with a temporary HOME, then prints each launch, the medians of launch to visible window
# and processor time and of peak memory, the ratios of the medians and the machine's load.
#   bench/startup_bench.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
    echo "startup_bench: no X display; start one with a window manager first, for example" >&2
    echo "  Xvfb :99 & DISPLAY=:99 openbox & export DISPLAY=:99" >&2
    exit 1
fi
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-release --target tessarin bench_bare_window bench_startup
exec build-release/bench/bench_startup "${1:-15}" build-release/tessarin build-release/bench/bench_bare_window
