#!/usr/bin/env bash
# The game's sound on a real audio device: builds the game and bench_sound in Release and runs it
# under the current X display (a window manager must run there; Xvfb with openbox will do).
# It starts a sound server of its own with a null sink, records the sink while a scripted game is
# played, and prints for each action the sound expected, whether it was heard whole, its latency
# from the mouse release and its peak, then the full-scale samples and buffer underflows.
#   bench/sound_bench.sh [--volume 0-100] [--keep <folder>]
#   build-release/bench/bench_sound --report <folder>     (a kept recording, reported again)
# Another build of the game can be measured too: build-release/bench/bench_sound <tessarin>.
set -euo pipefail
cd "$(dirname "$0")/.."
missing=""
for tool in pulseaudio:pulseaudio parec:pulseaudio-utils pactl:pulseaudio-utils xdotool:xdotool xwininfo:x11-utils; do
    command -v "${tool%%:*}" >/dev/null || missing="$missing ${tool#*:}"
done
if [ -n "$missing" ]; then
    echo "sound_bench: install the Debian packages:$missing" >&2
    exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
    echo "sound_bench: no X display; start one with a window manager first, for example" >&2
    echo "  Xvfb :99 & DISPLAY=:99 openbox & export DISPLAY=:99" >&2
    exit 1
fi
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-release --target tessarin bench_sound
exec build-release/bench/bench_sound build-release/tessarin "$@"
