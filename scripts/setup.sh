#!/usr/bin/env bash
# Installs the Debian packages that are missing, in sets:
#   scripts/setup.sh            building and playing, and the tests (what ./test needs)
#   scripts/setup.sh --play     building and playing only (what ./play needs)
#   scripts/setup.sh --dev      also the developer tools: formatting, the clang build, git
#   scripts/setup.sh --package  also what builds and checks the .deb package
#   scripts/setup.sh --web      also the browser build and its test (./test asks for it)
# Options add up. Quick when everything is there: one dpkg query, no network.
# A new need goes into the set it belongs to; a new set is one array and one option.
set -euo pipefail

# Building and playing: compiler, CMake, the libraries the game links and the
# colour emoji font its text draws emoji with (the browser build ships a cut).
PLAY=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libpugixml-dev libssl-dev
  libcurl4-openssl-dev libfmt-dev fonts-noto-color-emoji
)
# The tests and benchmarks.
TEST=(libcpp-httplib-dev libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth)
# Developer tools (clang-14 and its libFuzzer runtime for scripts/fuzz.sh;
# oggenc for tools/make_sounds.py).
DEV=(clang-format clang git clang-14 libclang-rt-14-dev vorbis-tools)
# The .deb: dpkg-shlibdeps finds its runtime dependencies, lintian checks it,
# appstream and desktop-file-utils check its metadata, mmdebstrap makes the
# fresh Debian root that scripts/try-package.sh installs it in.
PACKAGE=(dpkg-dev file lintian appstream desktop-file-utils mmdebstrap)
# The browser build and its test (./test runs them unless JUROS_WEB=0): the
# compiler, the headless browser with its setuid sandbox (what Chromium runs in
# as a user where user namespaces are not available, as in a chroot), a DevTools
# protocol client, the openssl program the test reads the saved profile with,
# the tools that fetch and unpack Debian's source packages of the libraries, and
# the font cutter and Brotli compressor that lay out the site.
WEB=(emscripten node-acorn chromium chromium-sandbox python3-websocket openssl dpkg-dev
  python3-fonttools python3-brotli)

base=(PLAY TEST)
extra=()
for option in "$@"; do
  case "$option" in
    --play) base=(PLAY) ;;
    --dev) extra+=(DEV) ;;
    --package) extra+=(PACKAGE) ;;
    --web) extra+=(WEB) ;;
    -h | --help)
      sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "setup: unknown option $option (see scripts/setup.sh --help)" >&2
      exit 2
      ;;
  esac
done

# The libraries' sources for the browser build: a deb-src entry for the
# archive the packages come from.
if [[ " ${extra[*]-} " == *" WEB "* ]] &&
  ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "setup: adding Debian's source packages (deb-src) to apt's sources" >&2
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  entry="Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
  if [[ $(id -u) -eq 0 ]]; then
    echo "$entry" >/etc/apt/sources.list.d/juros-src.sources
  else
    echo "$entry" | sudo tee /etc/apt/sources.list.d/juros-src.sources >/dev/null
  fi
  need_update=1
fi

missing=()
for set in "${base[@]}" ${extra[@]+"${extra[@]}"}; do
  declare -n packages="$set"
  for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
  done
  unset -n packages
done
# Node.js and npm run the check of the pupils' xAPI statements (tests/xapi).
# Any install of them will do (a machine may have its own, outside Debian's
# packages): Debian's are added only when the commands are missing.
if [[ " ${base[*]} " == *" TEST "* ]] && ! { command -v node && command -v npm; } >/dev/null; then
  missing+=(nodejs npm)
fi
if [[ ${#missing[@]} -eq 0 ]]; then
  [[ ${need_update:-0} == 1 ]] || exit 0
  if [[ $(id -u) -eq 0 ]]; then apt-get update; else sudo apt-get update; fi
  exit 0
fi

echo "setup: installing ${missing[*]}" >&2
SUDO=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install ${missing[*]}" >&2; exit 1; }
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# A package that cannot be found usually means missing or stale package lists
# (a fresh system has none): a quiet trial first, so that the user sees no
# errors for what an update mends.
if [[ ${need_update:-0} == 1 ]] ||
  ! apt-get install -s --no-install-recommends "${missing[@]}" >/dev/null 2>&1; then
  echo "setup: updating the package lists" >&2
  "${SUDO[@]}" apt-get update
fi
"${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
