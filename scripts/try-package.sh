#!/usr/bin/env bash
# Tries the .deb as a new user would, on a fresh Debian root: a minimal Debian
# 12 with apt (made by mmdebstrap, kept as a tarball and unpacked anew for each
# try), `apt-get install ./juros_*.deb`, then the game started by a new user
# who has no display: `juros` (which says there is none and plays offscreen)
# and `juros play --headless --screenshot`. Checks that the player's files go
# to the user's XDG data folder and that nothing is written into the install
# folders. Needs root (chroot) and the network to Debian's archive.
#   scripts/try-package.sh [DEB]      default: the newest build/deb/juros_*.deb
# Leaves build/try-package/: apt.log, juros.out, juros.err, shot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=${1:-$(ls -t build/deb/juros_*.deb 2>/dev/null | head -1 || true)}
[[ -f "$deb" ]] || { echo "try-package: no .deb (run scripts/package.sh first)" >&2; exit 2; }
[[ $(id -u) -eq 0 ]] || { echo "try-package: needs root (it uses chroot)" >&2; exit 2; }
. scripts/fresh-root.sh

out=build/try-package
mkdir -p "$out"
out=$(cd "$out" && pwd)
root="$out/root"
fresh_root_tarball "$out/bookworm.tar"
trap 'fresh_root_leave "$root"' EXIT
fresh_root_enter "$root" "$out/bookworm.tar"
cp "$deb" "$root/tmp/"
name=$(basename "$deb")

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games "$@"; }

echo "try-package: apt-get install ./$name"
if ! in_root sh -c "apt-get update -q && DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -q ./tmp/$name" >"$out/apt.log" 2>&1; then
  tail -20 "$out/apt.log" >&2
  echo "try-package: the package did not install" >&2
  exit 1
fi
grep -E "^(Setting up|[0-9]+ upgraded)" "$out/apt.log" | tail -3

# A new user, with no display and no settings of their own.
echo "pupil:x:1000:1000:Pupil:/home/pupil:/bin/sh" >>"$root/etc/passwd"
echo "pupil:x:1000:" >>"$root/etc/group"
mkdir -p "$root/home/pupil"
chown 1000:1000 "$root/home/pupil"
stamp="$out/before-run"
touch "$stamp"
sleep 1
as_pupil() {
  chroot --userspec=1000:1000 "$root" /usr/bin/env -i HOME=/home/pupil USER=pupil \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/games SDL_AUDIODRIVER=dummy "$@"
}
status=0
as_pupil sh -c 'cd && juros' >"$out/juros.out" 2>"$out/juros.err" || status=$?
echo "try-package: juros exited $status; it said:"
sed 's/^/  /' "$out/juros.err"
[[ $status -eq 0 ]] || exit 1
as_pupil sh -c 'cd && juros play --headless --frames 600 --screenshot shot.png' \
  >>"$out/juros.out" 2>>"$out/juros.err"
cp "$root/home/pupil/shot.png" "$out/shot.png"
echo "try-package: picture after 10 s: $out/shot.png"

echo "try-package: the player's files:"
(cd "$root/home/pupil" && find . -type f ! -name shot.png | sort | sed 's/^/  /')
written=$(find "$root/usr" "$root/etc" "$root/opt" -newer "$stamp" \( -type f -o -type d \) | \
  sed "s|^$root||")
if [[ -n "$written" ]]; then
  echo "try-package: the game wrote outside the user's folder:" >&2
  echo "$written" >&2
  exit 1
fi
echo "try-package: nothing was written outside the user's folder"
