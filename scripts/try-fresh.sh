#!/usr/bin/env bash
# Tries the README's commands on a machine that has nothing yet: a fresh Debian
# 12 root (scripts/fresh-root.sh), a clone of this repository's committed HEAD
# in it, and then, one after the other, each from where the one before left:
#   play  ./play --headless --frames 600 --screenshot shot.png
#   test  ./test            (the browser tests skipped: no WebAssembly libraries yet)
#   web   JUROS_WEB=1 ./test (sets the browser build up, runs every test)
#   ci    .ci/run           (developer tools, the tests again, the clang build)
# as a normal user with sudo who owns the clone (--as user, the default; the
# clone in /home/dev) or as root (--as root; the clone in /root). Everything
# runs on the given cores only (taskset; the builds' and tests' job counts
# follow, as nproc says how many there are). Needs root (chroot) and the
# network to Debian's archive.
#   scripts/try-fresh.sh [--as user|root] [--cpus LIST] [STEP...]
#     --cpus LIST  taskset's list of cores, default 0,1 (the timed trial is on 2)
#     STEP...      some of play test web ci, in that order (default: all)
# Leaves build/try-fresh/<user|root>/ (with only some steps, <user|root>-<steps>/):
# one log per step, shot.png, and summary.txt with each step's result, minutes
# and the packages it installed.
# Uncommitted changes are not tried: commit them first.
set -euo pipefail
cd "$(dirname "$0")/.."
as=user
cpus=0,1
steps=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --as)
      as="${2:-}"
      shift 2
      ;;
    --cpus)
      cpus="${2:-}"
      shift 2
      ;;
    play | test | web | ci)
      steps+=("$1")
      shift
      ;;
    -h | --help)
      sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "try-fresh: unknown argument $1 (see scripts/try-fresh.sh --help)" >&2
      exit 2
      ;;
  esac
done
[[ "$as" == user || "$as" == root ]] || { echo "try-fresh: --as user or --as root" >&2; exit 2; }
[[ ${#steps[@]} -gt 0 ]] || steps=(play test web ci)
[[ $(id -u) -eq 0 ]] || { echo "try-fresh: needs root (it uses chroot)" >&2; exit 2; }
[[ -z "$(git status --porcelain --untracked-files=no)" ]] ||
  echo "try-fresh: uncommitted changes are left out: the clone has HEAD" >&2
. scripts/fresh-root.sh

mkdir -p build/try-fresh
base=$(cd build/try-fresh && pwd)
out="$base/$as"  # with only some steps: <as>-<step>-<step>...
[[ "${steps[*]}" == "play test web ci" ]] || out+="-$(IFS=-; echo "${steps[*]}")"
root="$out/root"
fresh_root_tarball "$base/bookworm.tar"
trap 'fresh_root_leave "$root"' EXIT
mkdir -p "$out"
rm -f "$out"/*.log "$out/summary.txt" "$out/shot.png"
fresh_root_enter "$root" "$base/bookworm.tar"

say() { echo "try-fresh: $*" | tee -a "$out/summary.txt"; }
minutes() { awk -v s="$1" 'BEGIN { printf "%.1f", s / 60 }'; }
packages() { chroot "$root" dpkg-query -W -f='${Status}\n' | grep -c '^install ok installed$'; }

# The user: sudo without a password, as on a machine the developer administers.
if [[ "$as" == user ]]; then
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
    sh -c 'apt-get update -q && apt-get install -y -q --no-install-recommends sudo' \
    >"$out/sudo.log" 2>&1 || { tail -20 "$out/sudo.log" >&2; exit 1; }
  chroot "$root" useradd --create-home --shell /bin/bash --groups sudo dev
  echo "dev ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/dev"
  chmod 440 "$root/etc/sudoers.d/dev"
  home=/home/dev
  userspec=("--userspec=$(chroot "$root" id -u dev):$(chroot "$root" id -g dev)"
    "--groups=$(chroot "$root" getent group sudo | cut -d: -f3)")
else
  home=/root
  userspec=()
fi

commit=$(git rev-parse HEAD)
git clone --quiet --no-hardlinks . "$root$home/juros"
git -C "$root$home/juros" checkout --quiet "$commit"
[[ "$as" == root ]] || chown -R "${userspec[0]#--userspec=}" "$root$home/juros"
say "as $as on cores $cpus (nproc there: $(taskset -c "$cpus" nproc)), clone of $(git log -1 --format='%h %s' "$commit" | cut -c1-60) in $home/juros"
say "fresh root: $(packages) packages"

declare -A command=(
  [play]="./play --headless --frames 600 --screenshot shot.png"
  [test]="./test"
  [web]="JUROS_WEB=1 ./test"
  [ci]=".ci/run"
)
failed=0
total=$SECONDS
for step in "${steps[@]}"; do
  before=$(packages)
  started=$SECONDS
  status=0
  taskset -c "$cpus" chroot "${userspec[@]}" "$root" /usr/bin/env -i HOME="$home" \
    USER="$([[ $as == root ]] && echo root || echo dev)" LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin \
    bash -c "cd ~/juros && ${command[$step]}" </dev/null >"$out/$step.log" 2>&1 || status=$?
  seconds=$((SECONDS - started))
  added=$(($(packages) - before))
  result=passed
  [[ $status -eq 0 ]] || { result="FAILED ($status)"; failed=1; }
  say "$(printf '%-4s %-52s %-11s %5s min, %3d packages installed' "$step" "${command[$step]}" \
    "$result" "$(minutes $seconds)" "$added")"
  if [[ $status -ne 0 ]]; then
    tail -30 "$out/$step.log" | sed 's/^/  /' >&2
    break
  fi
  [[ "$step" != play ]] || cp "$root$home/juros/shot.png" "$out/shot.png"
done
say "$(printf 'all  %s min; %d packages in the end (log: %s)' \
  "$(minutes $((SECONDS - total)))" "$(packages)" "$out")"
exit $failed
