#!/usr/bin/env bash
# One entry for setting up, building, playing and testing Daymerge on a Debian machine.
#   ./build.sh play [game options]   install what is missing, build, start the game in its window
#   ./build.sh test                  install what is missing, build (warnings are errors), run every test:
#                                    plain (g++) and sanitized (clang)
#   ./build.sh bench                 build the release tree and run the benchmarks
#   ./build.sh fuzz [SECONDS]        build the fuzz targets (clang) and run each for SECONDS (60)
#   ./build.sh report [RUNS] [DIR]  the bot's balance report: RUNS runs (20) per strategy and variant, drawn into DIR
#   ./build.sh tidy [REV]            run clang-tidy (.clang-tidy) over the sources (those changed since REV)
#   ./build.sh web                   build the browser page into build/web (WebAssembly, Emscripten)
#   ./build.sh serve [ADDRESS]       serve build/web on http://ADDRESS:8000 (default 127.0.0.1)
#   ./build.sh web-test [--autoplay] build the page and play it in headless Chromium (puppeteer-core)
#   ./build.sh format                format every C++ file with .clang-format (test checks it)
#   ./build.sh deps                  only install the packages
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-noto-color-emoji fonts-comfortaa fonts-lato
    nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev libspdlog-dev libcli11-dev
    libgtest-dev libgmock-dev libbenchmark-dev libboost-dev libtweeny-dev
    xvfb xauth clang-format python3-matplotlib
)
# The second compiler: clang with its sanitizer runtimes (the sanitized test tree) and libFuzzer
# (`./build.sh fuzz`).
CLANG_PACKAGES=(clang-14 libclang-rt-14-dev)

# The web build: Debian's emscripten, source packages built with it (dpkg-dev unpacks them), and
# fontTools to cut the emoji font down; its test: Debian's chromium driven from Node.js.
WEB_PACKAGES=(emscripten dpkg-dev python3-fonttools)
WEB_TEST_PACKAGES=(chromium)

install_deps() {  # install_deps [packages...]; the default is PACKAGES
    local wanted=("$@")
    [ ${#wanted[@]} -eq 0 ] && wanted=("${PACKAGES[@]}")
    local missing=()
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# DAYMERGE_JOBS=N builds and tests with N jobs (default: every core).
jobs() { echo "${DAYMERGE_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

build_web() {
    install_deps "${WEB_PACKAGES[@]}"
    JOBS="$(jobs)" web/build-deps.sh
    # Debian's emscripten finds its JavaScript tools (acorn) among Debian's node modules, also when
    # another Node.js comes first on PATH.
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    emcmake cmake -S . -B build/web-tree -G Ninja -DCMAKE_BUILD_TYPE=Release -DDAYMERGE_BUILD_TESTS=OFF >/dev/null
    cmake --build build/web-tree -j "$(jobs)" --target daymerge
    mkdir -p build/web
    for f in daymerge.js daymerge.wasm daymerge.data; do cp build/web-tree/app/$f build/web/; done
    cp build/web-tree/app/daymerge.html build/web/index.html
    echo "The page is in build/web: ./build.sh serve, then open http://127.0.0.1:8000"
}

cxx_files() { git ls-files -- '*.cpp' '*.h'; }

# The formatting is checked like a test: a file that clang-format would change fails the run.
check_format() {
    local changed=()
    while IFS= read -r f; do
        clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || changed+=("$f")
    done < <(cxx_files)
    if [ ${#changed[@]} -gt 0 ]; then
        echo "Not formatted (run ./build.sh format): ${changed[*]}" >&2
        return 1
    fi
}

build() {  # build <preset> [targets...]; DAYMERGE_WERROR=ON makes warnings errors (CI)
    local preset=$1; shift
    cmake --preset "$preset" -DDAYMERGE_WERROR="${DAYMERGE_WERROR:-OFF}" >/dev/null
    if [ $# -gt 0 ]; then
        cmake --build --preset "$preset" -j "$(jobs)" --target "$@"
    else
        cmake --build --preset "$preset" -j "$(jobs)"
    fi
}

cmd=${1:-play}
shift || true
case "$cmd" in
    deps)
        install_deps ;;
    play)
        install_deps
        build release daymerge
        exec ./build/release/app/daymerge "$@" ;;
    web)
        install_deps
        build_web ;;
    serve)
        [ -f build/web/index.html ] || { install_deps; build_web; }
        address=${1:-127.0.0.1}
        echo "Serving build/web on http://$address:8000 (Ctrl-C ends it)"
        exec python3 -m http.server 8000 --bind "$address" --directory build/web ;;
    web-test)
        install_deps
        install_deps "${WEB_TEST_PACKAGES[@]}"
        command -v npm >/dev/null || install_deps nodejs npm
        build_web
        (cd web/test && npm ci --no-audit --no-fund --loglevel=error)
        node web/test/browser_test.mjs "$@" ;;
    format)
        cxx_files | xargs clang-format -i ;;
    format-check)
        check_format ;;
    test)
        install_deps
        install_deps "${CLANG_PACKAGES[@]}"
        check_format
        # Warnings are errors here, as in CI (DAYMERGE_WERROR=OFF ./build.sh test to see them all).
        export DAYMERGE_WERROR=${DAYMERGE_WERROR:-ON}
        # The optimised test tree leaves the benchmarks out; `./build.sh bench` builds them.
        build tests
        # The window tests want a display; without one they run under a virtual X server.
        if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
            xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset tests -j "$(jobs)"
        else
            ctest --preset tests -j "$(jobs)"
        fi
        # The sanitized tree is built by the second compiler, clang, so that both compilers build
        # and run every test without a third tree.
        build asan
        # Sanitized runs draw without a display, on SDL's dummy driver: the GL libraries a display
        # brings in keep allocations of their own that the leak checker would report.
        env -u DISPLAY -u WAYLAND_DISPLAY ctest --preset asan -j "$(jobs)" ;;
    bench)
        install_deps
        build release
        for b in build/release/bench/bench_*; do "$b" "$@"; done ;;
    report)
        # The bot plays RUNS runs of each strategy in each variant of the variant list, and
        # tools/balance_report.py draws them into DIR (build/report): PNGs and index.html.
        # BEFORE=OLD_DIR draws an earlier report beside it; REPORT_PRESET picks the build tree.
        install_deps
        preset=${REPORT_PRESET:-release}
        build "$preset" daymerge
        runs=${1:-20}
        out=${2:-build/report}
        mkdir -p "$out"
        rm -f "$out"/runs-*.jsonl "$out"/summary-*.json "$out"/log-*.txt
        variants=$(/usr/bin/python3 -c 'import json, sys; print(" ".join(v["variant"] for v in json.load(open(sys.argv[1]))["Variants"]))' resources/Configs/VariantConfig.json)
        failed=0
        running=0
        for s in cheapest badges random; do
            for v in $variants; do
                if [ "$running" -ge "$(jobs)" ]; then wait -n || failed=1; running=$((running - 1)); fi
                echo "The bot plays $runs runs: $s, $v"
                "./build/$preset/app/daymerge" --headless --autoplay --runs "$runs" --strategy "$s" --variant "$v" \
                    --report "$out" >"$out/log-$s-$v.txt" 2>&1 &
                running=$((running + 1))
            done
        done
        while [ "$running" -gt 0 ]; do wait -n || failed=1; running=$((running - 1)); done
        [ "$failed" -eq 0 ] || echo "Some runs did not finish: see the last lines of $out/log-*.txt" >&2
        /usr/bin/python3 tools/balance_report.py "$out" ${BEFORE:+--before "$BEFORE"} ;;
    tidy)
        # The checks of .clang-tidy over the sources of the game, on the compile commands of a
        # clang tree without precompiled headers (configured only, never built). Long (about 15 s
        # of a core a file, an hour for the whole tree), so not part of `test` or CI; with REV only
        # the sources changed since REV (./build.sh tidy main before landing).
        install_deps
        install_deps "${CLANG_PACKAGES[@]}" clang-tidy-14
        cmake --preset tests -B build/tidy -DCMAKE_CXX_COMPILER=clang++-14 -DDAYMERGE_PCH=OFF >/dev/null
        sources=('engine/*.cpp' 'modules/*.cpp' 'game/*.cpp' 'app/*.cpp' 'tools/*.cpp')
        if [ $# -gt 0 ]; then
            git diff --name-only --diff-filter=d "$1" -- "${sources[@]}"
        else
            git ls-files -- "${sources[@]}"
        fi | xargs -r -P "$(jobs)" -n 4 clang-tidy-14 -p build/tidy --quiet ;;
    fuzz)
        install_deps
        install_deps "${CLANG_PACKAGES[@]}"
        build fuzz
        exec fuzz/run.sh "$@" ;;
    *)
        echo "usage: $0 {play|test|bench|report|fuzz|tidy|web|serve|web-test|format|deps} [options]" >&2
        exit 2 ;;
esac
