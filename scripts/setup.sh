#!/usr/bin/env bash
# Installs the Debian packages that are missing, in sets:
#   scripts/setup.sh            building and playing, and the tests (what ./test needs)
#   scripts/setup.sh --play     building and playing only (what ./play needs)
#   scripts/setup.sh --dev      also the developer tools: formatting, the clang build, git
#   scripts/setup.sh --package  also what builds and checks the .deb package
# Options add up. Quick when everything is there: one dpkg query, no network.
# A new need goes into the set it belongs to; a new set is one array and one option.
set -euo pipefail

# Building and playing: compiler, CMake and the libraries the game links.
PLAY=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libpugixml-dev libssl-dev
  libcurl4-openssl-dev libfmt-dev
)
# The tests and benchmarks.
TEST=(libcpp-httplib-dev libgtest-dev libgmock-dev googletest libbenchmark-dev)
# Developer tools (clang-14 and its libFuzzer runtime for scripts/fuzz.sh).
DEV=(clang-format clang git clang-14 libclang-rt-14-dev)
# The .deb: dpkg-shlibdeps finds its runtime dependencies, lintian checks it,
# appstream and desktop-file-utils check its metadata.
PACKAGE=(dpkg-dev file lintian appstream desktop-file-utils)

base=(PLAY TEST)
extra=()
for option in "$@"; do
  case "$option" in
    --play) base=(PLAY) ;;
    --dev) extra+=(DEV) ;;
    --package) extra+=(PACKAGE) ;;
    -h | --help)
      sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "setup: unknown option $option (see scripts/setup.sh --help)" >&2
      exit 2
      ;;
  esac
done

missing=()
for set in "${base[@]}" ${extra[@]+"${extra[@]}"}; do
  declare -n packages="$set"
  for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
  done
  unset -n packages
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}" >&2
SUDO=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install ${missing[*]}" >&2; exit 1; }
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  # A package not found usually means stale package lists.
  "${SUDO[@]}" apt-get update
  "${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
