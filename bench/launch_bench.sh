#!/usr/bin/env bash
# Many launches at once beside a running game: builds in Release, starts the game on the offscreen
# platform in a temporary home with a runtime folder of its own (nothing of the user's is touched),
# then N launches (default 200), each with a saved game of its own. Once all have started up, they
# claim at once while the game is held stopped for BUSY seconds (default 2). Prints how many were
# taken (exit 0), how many said in French that they were not (exit 1), how many ended otherwise
# (there should be none), and the processor time of the launches against that of one launch alone:
# in all, and past the start-up of Qt, which is the claim and the wait for the running program.
# The launches run bench_launch, the program with the bench's gate, whose boxes close themselves
# (a launch not taken shows a box before it ends) and which tells its processor time.
#   bench/launch_bench.sh [N] [BUSY]      (LAUNCH_BENCH_KEEP=1 keeps the temporary home to look at)
set -euo pipefail
cd "$(dirname "$0")/.."
n="${1:-200}"
busy="${2:-2}"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-release --parallel 4 --target tessarin bench_launch >/dev/null
game="$PWD/build-release/tessarin"
launcher="$PWD/build-release/bench/bench_launch"
notTaken="Tessarin est déjà ouvert mais"

home="$(mktemp -d "${TMPDIR:-/tmp}/tessarin-launch-bench.XXXXXX")"
running=""
finish() {
    if [ -n "$running" ]; then
        kill -CONT "$running" 2>/dev/null || true
        kill "$running" 2>/dev/null || true
        wait "$running" 2>/dev/null || true
    fi
    [ -n "${LAUNCH_BENCH_KEEP:-}" ] && echo "kept $home" >&2 || rm -rf "$home"
}
trap finish EXIT
mkdir -m 700 "$home/runtime"
mkdir "$home/games" "$home/out"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state" XDG_RUNTIME_DIR="$home/runtime" \
    QT_QPA_PLATFORM=offscreen QT_AUDIO_BACKEND=none TESSARIN_RESOURCES="$PWD/resources"
for i in $(seq "$n"); do
    cp tests/data/game4_cheated.tessarin "$home/games/partie-$i.tessarin"
done

"$game" >"$home/running.log" 2>&1 &
running=$!
for _ in $(seq 100); do
    [ -n "$(find "$home/runtime" -type s)" ] && break
    sleep 0.1
done
if [ -z "$(find "$home/runtime" -type s)" ]; then
    echo "launch_bench: the game does not listen" >&2
    exit 1
fi

# One launch: its exit code, its standard error and "wall user system" seconds in out/NAME.*
launch() {
    local name="$1" document="$2"
    /usr/bin/time -f "%e %U %S" -o "$home/out/$name.time" "$launcher" "$document" \
        >/dev/null 2>"$home/out/$name.err" && echo 0 >"$home/out/$name.code" || echo $? >"$home/out/$name.code"
}
# Processor seconds of a launch: in all, and past start-up.
seconds() {
    awk '{ print $2 + $3 }' <(tail -n 1 "$home/out/$1.time")
    sed -n 's/^bench_launch: \([0-9.]*\) s of processor time past start-up$/\1/p' "$home/out/$1.err"
}

launch alone "$home/games/partie-1.tessarin"
{ read -r alone; read -r aloneWait; } < <(seconds alone)

# The game's processor seconds so far.
gameSeconds() { awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' "/proc/$running/stat"; }
gameBefore=$(gameSeconds)

# The launches start up, then wait at the gate until every one has come: they claim at once.
mkdir "$home/gate"
exec 9>"$home/gate/go"
flock 9
pids=()
for i in $(seq "$n"); do
    TESSARIN_BENCH_GATE="$home/gate" launch "$i" "$home/games/partie-$i.tessarin" 9>&- &
    pids+=($!)
done
for _ in $(seq 1200); do
    [ "$(find "$home/gate" -name 'ready-*' | wc -l)" -ge "$n" ] && break
    sleep 0.1
done
kill -STOP "$running"
start=$(date +%s.%N)
flock -u 9
exec 9>&-
sleep "$busy"
kill -CONT "$running"
wait "${pids[@]}"
wall=$(echo "$(date +%s.%N) - $start" | bc)
gameCpu=$(printf %.2f "$(echo "$(gameSeconds) - $gameBefore" | bc)")

taken=0 said=0 other=0 codes=""
for i in $(seq "$n"); do
    code=$(cat "$home/out/$i.code")
    if [ "$code" = 0 ]; then
        taken=$((taken + 1))
    elif [ "$code" = 1 ] && grep -q "$notTaken" "$home/out/$i.err"; then
        said=$((said + 1))
    else
        other=$((other + 1))
        codes="$codes $code"
    fi
    seconds "$i" | paste -s >>"$home/cpu"
done

summary() {
    sort -n | awk '{ t[NR] = $1; total += $1 }
        END { printf "total %.2f s, median %.4f s, largest %.4f s", total, t[int((NR + 1) / 2)], t[NR] }'
}
echo "$n launches claiming at once, the game stopped for their first $busy s; all ended after $(printf %.1f "$wall") s"
printf '  %-34s %s\n' "taken (exit 0):" "$taken" \
    "not taken and said so (exit 1):" "$said" \
    "otherwise:" "$other${codes:+ (exit codes:$codes)}"
echo "processor time, user + system:"
printf '  %-34s %s\n' "one launch alone, in all:" "$alone s" \
    "one launch alone, past start-up:" "$aloneWait s" \
    "the $n launches, in all:" "$(cut -f 1 "$home/cpu" | summary)" \
    "the $n launches, past start-up:" "$(cut -s -f 2 "$home/cpu" | summary)" \
    "the game, meanwhile:" "$gameCpu s"
if ! kill -0 "$running" 2>/dev/null; then
    echo "launch_bench: the game has ended during the launches" >&2
    exit 1
fi
