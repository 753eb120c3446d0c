#!/usr/bin/env bash
# Figures of the desktop program that Google Benchmark cannot take: cold start to the first frame (fresh
# data folder, offscreen), resident memory over offscreen frames, and idle CPU in a window under Xvfb.
# Usage: bench/measure-program.sh [BUILD_DIR] (default build-rel, a Release build). Prints one line a figure.
set -euo pipefail

build=${1:-build-rel}
program="$build/Host/tresko"
resources="$build/Resources"
[[ -x $program ]] || { echo "no program at $program (build it first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QUILLKIT_RESOURCES_DIR="$resources" SDL_AUDIODRIVER=dummy

# Wall seconds and peak kB of one offscreen run of N frames with a fresh data folder.
run_frames() {
    local frames=$1
    rm -rf "$work/data"
    /usr/bin/time -f "%e %M" -o "$work/time" env SDL_VIDEODRIVER=offscreen \
        "$program" --data-dir "$work/data" --screenshot "$work/shot.png" --frames "$frames" >/dev/null 2>&1
    cat "$work/time"
}

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

# Cold start: the first frame, five runs, medians.
for _ in 1 2 3 4 5; do run_frames 1; done >"$work/starts"
start_ms=$(awk '{print $1 * 1000}' "$work/starts" | median)
start_kb=$(awk '{print $2}' "$work/starts" | median)
echo "start to the first frame: ${start_ms} ms, peak ${start_kb} kB (median of 5)"

# Offscreen memory: the peak after 100 frames against the peak after 3000.
peak_100=$(run_frames 100 | awk '{print $2}')
peak_3000=$(run_frames 3000 | awk '{print $2}')
echo "offscreen peak: ${peak_100} kB after 100 frames, ${peak_3000} kB after 3000 ($(( (peak_3000 - peak_100) / 1024 )) MB more)"

# Idle CPU: the running program in a window under Xvfb, CPU over 10 s after a 3 s settling time.
if command -v Xvfb >/dev/null; then
    display=:$(( 90 + RANDOM % 100 ))
    Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    DISPLAY=$display SDL_VIDEODRIVER=x11 "$program" --data-dir "$work/idle" >/dev/null 2>&1 &
    game=$!
    sleep 3
    ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
    before=$(ticks)
    sleep 10
    after=$(ticks)
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    hz=$(getconf CLK_TCK)
    echo "idle CPU in a window over 10 s: $(awk -v t=$(( after - before )) -v hz="$hz" 'BEGIN {printf "%.1f", t / hz / 10 * 100}') % of one core"
else
    echo "idle CPU: skipped, no Xvfb"
fi
