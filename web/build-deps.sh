#!/usr/bin/env bash
# Builds the C libraries of the web build with Emscripten, from Debian's source packages, into
# build/web-deps/prefix. Emscripten's own ports download at build time, which this machine cannot
# do; the same versions the desktop build links come from `apt-get source` instead.
#   web/build-deps.sh        builds what is missing (a library whose stamp exists is kept)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD/build/web-deps
SRC=$ROOT/src
PREFIX=$ROOT/prefix
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
mkdir -p "$SRC" "$PREFIX" "$ROOT/build" "$ROOT/stamps"

sudo_cmd() { if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi; }

# apt-get source needs a deb-src entry for the suites the machine already uses.
ensure_deb_src() {
    if apt-get source --print-uris -qq zlib >/dev/null 2>&1; then return 0; fi
    echo "Adding a deb-src entry for Debian's source packages"
    local suites
    suites=$(grep -h '^Suites:' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1 | cut -d: -f2- | xargs)
    [ -n "$suites" ] || suites="$(. /etc/os-release && echo "$VERSION_CODENAME $VERSION_CODENAME-updates")"
    sudo_cmd tee /etc/apt/sources.list.d/daymerge-src.sources >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suites
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    sudo_cmd apt-get update -qq
}

# fetch <source package> <folder glob>: unpacks the package's source once; prints its folder.
fetch() {
    local package=$1 pattern=$2 dir
    dir=$(find "$SRC" -maxdepth 1 -type d -name "$pattern" | head -1)
    if [ -z "$dir" ]; then
        (cd "$SRC" && apt-get source -qq "$package" >/dev/null 2>&1) || {
            echo "cannot fetch the source of $package" >&2
            exit 1
        }
        dir=$(find "$SRC" -maxdepth 1 -type d -name "$pattern" | head -1)
    fi
    echo "$dir"
}

done_already() { [ -f "$ROOT/stamps/$1" ]; }
stamp() { touch "$ROOT/stamps/$1"; }

# cmake_lib <name> <source dir> [cmake options...]
cmake_lib() {
    local name=$1 dir=$2; shift 2
    done_already "$name" && return 0
    echo "Building $name for the web"
    local build=$ROOT/build/$name
    rm -rf "$build"
    emcmake cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" \
        >"$build.log" 2>&1 || { tail -30 "$build.log" >&2; exit 1; }
    cmake --build "$build" -j "$JOBS" >>"$build.log" 2>&1 || { tail -30 "$build.log" >&2; exit 1; }
    cmake --install "$build" >>"$build.log" 2>&1 || { tail -30 "$build.log" >&2; exit 1; }
    stamp "$name"
}

ensure_deb_src

# zlib's own CMake file wants Windows resources that Debian's source leaves out: its few units are
# compiled directly.
if ! done_already zlib; then
    echo "Building zlib for the web"
    dir=$(fetch zlib 'zlib-*')
    build=$ROOT/build/zlib
    mkdir -p "$build" "$PREFIX/lib" "$PREFIX/include"
    objects=()
    for unit in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
        trees uncompr zutil; do
        emcc -O2 -DZ_HAVE_UNISTD_H -DHAVE_UNISTD_H -c "$dir/$unit.c" -o "$build/$unit.o"
        objects+=("$build/$unit.o")
    done
    emar rcs "$PREFIX/lib/libz.a" "${objects[@]}"
    cp "$dir/zlib.h" "$dir/zconf.h" "$PREFIX/include/"
    stamp zlib
fi
cmake_lib libpng "$(fetch libpng1.6 'libpng1.6-*')" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$PREFIX" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
# PNG support draws the colour emoji (their glyphs are PNG pictures).
cmake_lib freetype "$(fetch freetype 'freetype-*')" -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" \
    -DPNG_LIBRARY="$PREFIX/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$PREFIX/include"
cmake_lib sdl2 "$(fetch libsdl2 'libsdl2-*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib sdl2_ttf "$(fetch libsdl2-ttf 'libsdl2-ttf-*')" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" \
    -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2"
# PNG files load with the bundled stb_image and save with the bundled miniz: no other library.
cmake_lib sdl2_image "$(fetch libsdl2-image 'libsdl2-image-*')" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"

# The mixer plays the game's synthesised sounds (raw samples in memory): no music decoder is built.
cmake_lib sdl2_mixer "$(fetch libsdl2-mixer 'libsdl2-mixer-*')" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"

# SQLite: the amalgamation is made from the canonical tree with the host's compiler and tclsh, then
# compiled for the web.
if ! done_already sqlite; then
    echo "Building sqlite for the web"
    dir=$(fetch sqlite3 'sqlite3-*')
    build=$ROOT/build/sqlite
    mkdir -p "$build"
    (cd "$build" && [ -f sqlite3.c ] || { "$dir/configure" >/dev/null && make -j "$JOBS" sqlite3.c >/dev/null; })
    emcc -O2 -c "$build/sqlite3.c" -o "$build/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION
    mkdir -p "$PREFIX/lib" "$PREFIX/include"
    emar rcs "$PREFIX/lib/libsqlite3.a" "$build/sqlite3.o"
    cp "$build/sqlite3.h" "$PREFIX/include/"
    stamp sqlite
fi
# The header-only libraries are the system's own (the desktop build uses the same copies).
mkdir -p "$PREFIX/headers"
for header in nlohmann spdlog fmt CLI; do
    [ -d "/usr/include/$header" ] || { echo "missing /usr/include/$header (./build.sh deps installs it)" >&2; exit 1; }
    ln -sfn "/usr/include/$header" "$PREFIX/headers/$header"
done
echo "Web libraries ready in $PREFIX"
