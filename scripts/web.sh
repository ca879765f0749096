#!/usr/bin/env bash
# Builds the game for web browsers into build/web/: index.html and its files,
# juros.js + juros.wasm (the game, WebAssembly) and juros.data (the content).
# The libraries come from scripts/web-deps.sh (built once per machine and
# cached outside the clone); the game's build is incremental.
#
#   scripts/web.sh            build
#   scripts/web.sh --serve    build, then serve build/web on a loopback port
#
# JUROS_JOBS=N builds with N jobs (default: one per core), for a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0
for arg in "$@"; do
  case "$arg" in
    --serve) serve=1 ;;
    *) echo "usage: scripts/web.sh [--serve]" >&2; exit 2 ;;
  esac
done

bash scripts/setup.sh --web
export NODE_PATH=/usr/share/nodejs  # emcc's optimiser needs acorn from here
prefix="$(bash scripts/web-deps.sh)"

out="$PWD/build/web"
obj="$PWD/build/web-obj"
if [[ ! -f "$obj/CMakeCache.txt" ]] || ! grep -q "JUROS_WEB_PREFIX:PATH=$prefix\$" "$obj/CMakeCache.txt"; then
  rm -rf "$obj"
  emcmake cmake -S . -B "$obj" -DCMAKE_BUILD_TYPE=Release -DJUROS_WERROR=ON \
    -DJUROS_WEB_PREFIX="$prefix" -DJUROS_WEB_OUTPUT="$out" >"$PWD/build/web-configure.log" 2>&1 ||
    { tail -30 "$PWD/build/web-configure.log" >&2; exit 1; }
fi
cmake --build "$obj" -j"${JUROS_JOBS:-$(nproc)}"
echo "web: the game for browsers is in build/web/ ($(du -sh "$out" | cut -f1))" >&2

if [[ $serve == 1 ]]; then
  exec python3 scripts/web-serve.py "$out"
fi
