#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz for SECONDS each (default 60), seeded from resources/.
#   fuzz/run.sh [SECONDS] [TARGET...]      FUZZ_JOBS=N runs N targets at once (default 1)
# Each target keeps its corpus in build/fuzz/corpus/<target>/ between runs and writes what it
# finds to build/fuzz/findings/<target>/; a run goes on past a finding, so the summary counts
# every fault of the time box. Exit status 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
out=build/fuzz
all=(config_text variant_list settings_asset style_asset ui_looks device_profiles script duration stored_settings)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

# seed <target> <selector byte or ""> <files...>
seed() {
    local target=$1 selector=$2; shift 2
    local dir=$out/corpus/$target
    mkdir -p "$dir"
    for f in "$@"; do
        local name
        name=seed-$(basename "$f")
        [ -n "$selector" ] && name=seed-$selector-$(basename "$f")
        if [ -n "$selector" ]; then
            { printf "\\x$(printf %02x "$selector")"; cat "$f"; } >"$dir/$name"
        else
            cp "$f" "$dir/$name"
        fi
    done
}

make_seeds() {
    seed config_text "" resources/Configs/GameConfig*.json
    seed variant_list "" resources/Configs/VariantConfig.json
    # In the order of the selector byte of settings_asset_fuzz.cpp.
    local kind=0
    for asset in GridSettings GridElementsSettings EventSettings BadgeSettings StatSettings GameLayout LegalLinks; do
        seed settings_asset "$kind" "resources/Settings/$asset.json"
        kind=$((kind + 1))
    done
    local styles
    mapfile -t styles < <(find resources/Styles -name '*.json' ! -name GameLooks.json | sort)
    seed style_asset "" "${styles[@]}"
    seed ui_looks "" resources/Styles/GameLooks.json
    seed device_profiles "" resources/Devices/Profiles.json
    seed script "" tests/scripts/*.script
    mkdir -p "$out/corpus/duration"
    local i=0
    for text in "30 seconds" "2 min" "1.5 hours" "1 day" "90 s" " seconds" "10 " "1 week"; do
        printf '%s' "$text" >"$out/corpus/duration/seed-$i"
        i=$((i + 1))
    done
    # Byte 0: variant row and user data row as text; byte 1: identifier row as text.
    mkdir -p "$out/corpus/stored_settings"
    printf '\x09\x01Paced\0{"config":"Paced"}\0device-1' >"$out/corpus/stored_settings/seed-text"
    printf '\x12\x02\x01\0\0\0\0\0\0\0\0{}\0' >"$out/corpus/stored_settings/seed-kinds"
    printf '\x00\x00' >"$out/corpus/stored_settings/seed-empty"
}

run_one() {
    local target=$1
    local binary=$out/fuzz/fuzz_$target
    local findings=$out/findings/$target
    # The findings of this run only; an earlier run's are gone (keep a reproducer in fuzz/).
    rm -rf "$findings"
    mkdir -p "$findings" "$out/tmp"
    # One folder of scratch files per run, removed after it; in memory where the machine has a
    # tmpfs, since the targets that write files would otherwise wait on the disk's syncs.
    local scratch base=$PWD/$out/tmp
    [ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
    scratch=$(mktemp -d "$base/daymerge-fuzz-$target.XXXX")
    TMPDIR=$scratch "$binary" "$out/corpus/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -artifact_prefix="$findings/" \
        >"$out/logs/$target.log" 2>&1 || true
    rm -rf "$scratch"
}

summary_line() {
    local target=$1 log=$out/logs/$1.log
    # Status lines of a fork run: "#N: cov: C ft: F corp: K exec/s E oom/timeout/crash: O/T/X time: Ss ...";
    # N counts the executions of every job so far, E only those of the last job.
    local last runs elapsed faults found
    last=$(grep -E '^#[0-9]+: cov:' "$log" | tail -1 || true)
    runs=$(sed -nE 's/^#([0-9]+):.*/\1/p' <<<"$last")
    elapsed=$(sed -nE 's/.* time: ([0-9]+)s.*/\1/p' <<<"$last")
    faults=$(sed -nE 's/.*oom\/timeout\/crash: ([0-9]+\/[0-9]+\/[0-9]+).*/\1/p' <<<"$last")
    found=$(find "$out/findings/$target" -type f | wc -l)
    local rate="?"
    [ -n "$runs" ] && [ "${elapsed:-0}" -gt 0 ] && rate=$((runs / elapsed))
    printf '%-16s %10s %18s %8s\n' "$target" "$rate" "${faults:-0/0/0}" "$found"
}

make_seeds
mkdir -p "$out/logs"
jobs=${FUZZ_JOBS:-1}
for target in "${targets[@]}"; do
    [ -x "$out/fuzz/fuzz_$target" ] || { echo "no fuzz target $target (./build.sh fuzz builds them)" >&2; exit 2; }
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    echo "fuzzing $target for ${seconds}s"
    run_one "$target" &
done
wait

printf '\n%-16s %10s %18s %8s\n' target exec/s oom/timeout/crash files
total=0
for target in "${targets[@]}"; do
    summary_line "$target"
    total=$((total + $(find "$out/findings/$target" -type f | wc -l)))
done
if [ "$total" -gt 0 ]; then
    echo "findings under $out/findings/ (reproduce one: $out/fuzz/fuzz_TARGET FILE)"
    exit 1
fi
