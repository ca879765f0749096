#!/usr/bin/env bash
# Builds the game's libraries for the browser (WebAssembly, Emscripten) from
# Debian's source packages, once per machine: the result is cached outside the
# clone, under ${JUROS_WEB_CACHE:-~/.cache/juros-web}/<key>, where the key
# names the compiler and every package's version, so a new version of either
# builds afresh and everything else reuses the cache.
#
# Prints the prefix (include/ and lib/) on stdout; progress goes to stderr and
# each library's full log to <cache>/<key>/logs/.
#
#   scripts/web-deps.sh           builds what is missing, prints the prefix
#   scripts/web-deps.sh --check   builds nothing: prints the prefix and exits 0
#                                 when the libraries are built, exits 1 if not
set -euo pipefail

check_only=0
case "${1:-}" in
  --check) check_only=1 ;;
  "") ;;
  *) echo "usage: scripts/web-deps.sh [--check]" >&2; exit 2 ;;
esac

export NODE_PATH=/usr/share/nodejs  # emcc's optimiser needs acorn from here

# Source package, then the version of this recipe (raise it when the flags change).
PACKAGES=(libsdl2 libsdl2-image zlib libpng1.6 freetype libsdl2-ttf libsdl2-mixer box2d pugixml openssl
  fmtlib)
RECIPE=5

cache_root="${JUROS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/juros-web}"
jobs="${JUROS_WEB_JOBS:-$(nproc)}"  # JUROS_WEB_JOBS=N builds with fewer

say() { echo "web-deps: $*" >&2; }
die() { say "$*"; exit 1; }

if ! command -v emcc >/dev/null; then
  [[ $check_only == 1 ]] && exit 1
  die "emcc not found (bash scripts/setup.sh --web installs it)"
fi

source_version() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2; exit}'
}

emcc_version="$(emcc --version | head -1 | awk '{print $NF == "()" ? $(NF-1) : $NF}')"
versions="emcc=$emcc_version recipe=$RECIPE"
for p in "${PACKAGES[@]}"; do
  v="$(source_version "$p")"
  if [[ -z "$v" ]]; then
    [[ $check_only == 1 ]] && exit 1
    die "no source package $p: is a deb-src entry configured? (scripts/setup.sh --web adds one)"
  fi
  versions+=" $p=$v"
done
nlohmann_version="$(dpkg-query -W -f='${Version}' nlohmann-json3-dev 2>/dev/null || true)"
if [[ -z "$nlohmann_version" ]]; then
  [[ $check_only == 1 ]] && exit 1
  die "nlohmann-json3-dev is not installed"
fi
versions+=" nlohmann-json3=$nlohmann_version"
key="$(echo "$versions" | sha256sum | cut -c1-16)"
root="$cache_root/$key"
prefix="$root/prefix"

if [[ -f "$root/done" ]]; then
  echo "$prefix"
  exit 0
fi
[[ $check_only == 1 ]] && exit 1

# One builder at a time per cache: a second caller waits for the first.
mkdir -p "$cache_root"
exec 9>"$cache_root/$key.lock"
flock 9
if [[ -f "$root/done" ]]; then
  echo "$prefix"
  exit 0
fi

say "building the WebAssembly libraries into $root (once per machine; a few minutes)"
rm -rf "$root"
mkdir -p "$root/src" "$root/build" "$root/logs" "$prefix/include" "$prefix/lib"
echo "$versions" >"$root/versions"
started=$SECONDS

# Unpacks a source package (with Debian's patches applied) and prints its folder.
unpack() {
  local package="$1" dir="$root/src/$1"
  mkdir -p "$dir"
  (cd "$dir" && apt-get source --download-only "$package" >"$root/logs/$package.fetch" 2>&1) ||
    die "could not download the source of $package (see $root/logs/$package.fetch)"
  local dsc
  dsc="$(ls "$dir"/*.dsc | head -1)"
  (cd "$dir" && dpkg-source --no-check -x "$dsc" tree >>"$root/logs/$package.fetch" 2>&1) ||
    die "could not unpack $package"
  echo "$dir/tree"
}

# C++ libraries must unwind like the game does (JavaScript-based exceptions:
# Debian's emscripten ships its C++ runtime that way).
CXXFLAGS_WEB="-fexceptions"

cmake_lib() {
  local package="$1"
  shift
  local src
  src="$(unpack "$package")"
  say "  $package"
  {
    emcmake cmake -S "$src" -B "$root/build/$package" -DCMAKE_BUILD_TYPE=Release \
      -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib \
      -DCMAKE_CXX_FLAGS="$CXXFLAGS_WEB" -DCMAKE_PREFIX_PATH="$prefix" "$@" &&
      cmake --build "$root/build/$package" -j"$jobs" &&
      cmake --install "$root/build/$package"
  } >"$root/logs/$package.log" 2>&1 || die "building $package failed (see $root/logs/$package.log)"
}

cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
sdl_cmake="$prefix/lib/cmake/SDL2"
cmake_lib libsdl2-image -DSDL2_DIR="$sdl_cmake" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF
# FreeType with PNG: the colour emoji font's glyphs are PNG pictures. libpng
# needs zlib, built with its own configure script (static only).
src="$(unpack zlib)"
say "  zlib"
{
  cd "$src" &&
    emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j"$jobs" libz.a &&
    emmake make install
} >"$root/logs/zlib.log" 2>&1 || die "building zlib failed (see $root/logs/zlib.log)"
cd "$root"
zlib=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")
cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF "${zlib[@]}"
cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_REQUIRE_PNG=ON \
  -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" "${zlib[@]}" \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib libsdl2-ttf -DSDL2_DIR="$sdl_cmake" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIR_ft2build="$prefix/include/freetype2" \
  -DFREETYPE_INCLUDE_DIR_freetype2="$prefix/include/freetype2"
# Sounds: WAV, and Ogg Vorbis through the bundled stb_vorbis (the game's sounds
# are Ogg Vorbis on both builds).
cmake_lib libsdl2-mixer -DSDL2_DIR="$sdl_cmake" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB
cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_lib pugixml -DPUGIXML_BUILD_TESTS=OFF
cmake_lib fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON

# OpenSSL's own build: libcrypto only, no assembler, no threads.
src="$(unpack openssl)"
say "  openssl"
{
  cd "$src" &&
    emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine \
      no-tests no-afalgeng no-ui-console -static --prefix="$prefix" --libdir=lib &&
    sed -i 's/^CROSS_COMPILE=.*/CROSS_COMPILE=/' Makefile &&
    emmake make -j"$jobs" build_libs &&
    emmake make install_dev
} >"$root/logs/openssl.log" 2>&1 || die "building openssl failed (see $root/logs/openssl.log)"
cd "$root"

# nlohmann-json is headers only: the host's copy, alone (never the host's
# whole /usr/include on the browser build's include path).
cp -r /usr/include/nlohmann "$prefix/include/"

rm -rf "$root/build" "$root/src"  # keep the libraries and the logs, not the trees
touch "$root/done"
say "done in $((SECONDS - started)) s"
echo "$prefix"
