# A fresh Debian 12 root for the tries (sourced by scripts/try-package.sh and
# scripts/try-fresh.sh; needs root for chroot and mounts):
#   fresh_root_tarball FILE   makes FILE once with mmdebstrap: a minimal Debian 12
#                             with apt, and the archive, its updates and its
#                             security updates in apt's sources, as an installed
#                             Debian has them
#   fresh_root_enter DIR FILE unpacks FILE anew into DIR and mounts /proc, /dev
#                             and /dev/shm there; copies the host's resolv.conf
#   fresh_root_leave DIR      unmounts them again (safe to call twice)

fresh_root_tarball() {
  local tarball="$1"
  [[ -f "$tarball" ]] && return 0
  command -v mmdebstrap >/dev/null || bash "$(dirname "${BASH_SOURCE[0]}")/setup.sh" --play --package
  echo "fresh-root: making a fresh Debian 12 root (once): $tarball" >&2
  local archive=http://deb.debian.org/debian
  mmdebstrap --quiet --variant=apt bookworm "$tarball.part.tar" \
    "deb $archive bookworm main" "deb $archive bookworm-updates main" \
    "deb $archive-security bookworm-security main"
  mv "$tarball.part.tar" "$tarball"
}

fresh_root_leave() {
  local root="$1" m
  for m in dev/shm dev proc; do
    if mountpoint -q "$root/$m"; then umount -l "$root/$m"; fi
  done
  return 0
}

fresh_root_enter() {
  local root="$1" tarball="$2"
  fresh_root_leave "$root"
  rm -rf --one-file-system "$root"
  mkdir -p "$root"
  tar -C "$root" -xf "$tarball"
  mount -t proc proc "$root/proc"
  mount --bind /dev "$root/dev"
  mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}
