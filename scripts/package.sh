#!/usr/bin/env bash
# Builds the Debian package of the game (build/deb/juros_<version>_<arch>.deb)
# with CPack from a Release build, and checks it with lintian and the desktop
# entry and AppStream checkers. A release build passes its own profile key:
#   JUROS_PROFILE_KEY=<16 letters or digits> scripts/package.sh
# JOBS=N limits the build to N jobs (default: every core).
# scripts/try-package.sh then installs it in a fresh Debian root and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --play --package
dir=build/deb
# Debian's compiler and linker flags with every hardening feature on; the
# package links to Debian's DejaVu fonts instead of carrying copies.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DJUROS_TESTS=OFF -DJUROS_BENCH=OFF \
  -DJUROS_SYSTEM_FONTS=ON \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_C_FLAGS="$(flags CPPFLAGS) $(flags CFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build "$dir" -j"${JOBS:-$(nproc)}"
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls -t "$dir"/juros_*.deb | head -1)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Depends
desktop-file-validate packaging/org.juros.Juros.desktop
appstreamcli validate --no-net packaging/org.juros.Juros.metainfo.xml
echo "lintian:"
lintian --info --display-info --fail-on error "$deb"
