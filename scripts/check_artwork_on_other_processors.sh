#!/usr/bin/env bash
# Proves the committed pictures, sounds and desktop icons are the generator's output on other
# processors too: the generator's checks run again on processors that qemu emulates, one with no
# AVX and no FMA (Qt then takes its plain SSE2 code), and an AMD one with AVX2 and FMA. qemu works
# out every instruction in software, the approximate ones too, so their last bits are qemu's own and
# not those of the processor underneath.
# Installs qemu-user when it is missing. Run after a build (./test.sh):
#   scripts/check_artwork_on_other_processors.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
install_missing_packages qemu-user
generator="${1:-build}/tools/tessarin_assetgen"
if [ ! -x "$generator" ]; then
    echo "$generator is not built: run ./test.sh first" >&2
    exit 1
fi
export QT_QPA_PLATFORM=offscreen
# The generator's check on the emulated processor cpu. qemu names each feature of the model that it
# cannot emulate (none is one Qt chooses its code by), and Qt the runtime folder it does without:
# neither is news.
check_on() {
    qemu-x86_64 -cpu "$cpu" "$generator" "$@" 2>&1 |
        sed -e "/TCG doesn't support requested feature/d" -e '/XDG_RUNTIME_DIR not set/d'
}
for cpu in qemu64 EPYC; do
    echo "The generator on an emulated $cpu processor:"
    check_on --check resources
    check_on --check-icons dist/linux/icons/hicolor
done
