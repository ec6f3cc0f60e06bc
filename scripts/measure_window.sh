#!/usr/bin/env bash
# Figures of the window build under a virtual display (Xvfb):
#   - process start to the first shown frame, median of 10 starts (the launcher's clock before
#     exec against the game's wall-clock moment of its first presentation);
#   - over a whole autoplayed run in the window at the display's rate: the frame's own work, the
#     time spent presenting (where a software GL rasterises), the interval between shown frames
#     (median, 99th percentile), draw calls and texture switches per frame, the picture caches,
#     and peak resident memory.
# Usage: scripts/measure_window.sh [path/to/daymerge] [extra options for the autoplayed run...]
# Needs xvfb-run unless a display is set. Prints one JSON object per measurement.
set -euo pipefail
exe=${1:-build/release/app/daymerge}
shift || true

measure() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    local starts=()
    for i in $(seq 1 10); do
        local t0
        t0=$(date +%s%N)
        "$exe" --frames 2 --data-dir "$work/data" --seed "$i" --frame-stats "$work/start$i.json" >/dev/null 2>&1
        local shown
        shown=$(sed -n 's/.*"firstFrameWallClockNs":\([0-9]*\).*/\1/p' "$work/start$i.json")
        starts+=( $(( (shown - t0) / 1000 )) )
    done
    printf '%s\n' "${starts[@]}" | sort -n | awk '{ a[NR] = $1 } END {
        printf "{\"firstFrameMs\":{\"median\":%.1f,\"min\":%.1f,\"max\":%.1f,\"starts\":%d}}\n",
               (a[5] + a[6]) / 2000, a[1] / 1000, a[NR] / 1000, NR }'
    "$exe" --autoplay --seed 1 --data-dir "$work/run" --frame-stats "$work/run.json" "$@" > "$work/run.out" 2>/dev/null
    grep -o '"finished":[a-z]*,"eventsCompleted":[0-9]*' "$work/run.out" | head -1
    cat "$work/run.json"
}

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    measure "$@"
else
    # The script again, inside one virtual X server for all the runs.
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$exe" "$@"
fi
