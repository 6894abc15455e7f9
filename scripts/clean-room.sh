#!/usr/bin/env bash
# Tries deskcalc as a new user would, on a Debian 12 machine that has never built it:
# a minimal root (mmdebstrap, variant minbase, from the Debian archive this machine
# uses, with only make, git and sudo added, as README asks of a user) into which
# this checkout's HEAD is cloned. Each step prints PASS or FAIL and its time:
#   make test   a user with sudo runs `make test` there, in the caller's LANG;
#               ImageMagick, feh and hsetroot must still be absent afterwards
#   make run    under an Xvfb of its own, `make run` maps the calculator
#   package     in a second fresh root, the `make dist` tarball built as Debian
#               builds it: only its Build-Depends installed (apt-get build-dep),
#               `dpkg-buildpackage -us -uc -b` with the tests on; then lintian
# The root is made once and kept as a tarball under FOLDER; each run unpacks it
# afresh and removes it at the end. Every mount is made in a mount namespace of the
# run's own, so none outlives it, whatever happens. The packages the root lacked
# and each step's log stay in the run's folder, which the last line names.
# It needs root, and asks sudo for it when run as a user. Uncommitted changes are
# not tried: commit first.
# Usage: scripts/clean-room.sh [FOLDER]   (default build/clean-room; JOBS is passed on)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
folder=$(realpath -m "${1:-build/clean-room}")

if [[ "$(id -u)" -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "clean-room: needs root (it makes a root file system and mounts in it); run it as root or install sudo" >&2
    exit 2
  fi
  echo "clean-room: needs root (it makes a root file system and mounts in it); asking sudo" >&2
  exec sudo --preserve-env=LANG,JOBS "$0" "$folder"
fi

scripts/install-deps.sh --clean-room
mkdir -p "$folder"

# The Debian archive this machine uses: its Debian sources for bookworm, as lines of
# a sources.list. apt lists them once it has read them.
archive() {
  apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' 'Origin: Debian' |
    awk '$2 ~ /^bookworm/' | LC_ALL=C sort -u |
    awk '{ key = $1 " " $2; if (!(key in seen)) order[++n] = key; seen[key] = seen[key] (seen[key] ? " " : "") $3 }
         END { for (i = 1; i <= n; i++) print "deb " order[i] " " seen[order[i]] }'
}
sources=$(archive)
if [[ -z "$sources" ]]; then
  apt-get update -qq
  sources=$(archive)
fi
if [[ -z "$sources" ]]; then
  echo "clean-room: this machine's apt knows no Debian 12 (bookworm) archive" >&2
  exit 1
fi

# The root, made once for these sources (a change of them makes it again).
tarball=$folder/bookworm-minbase.tar
{
  flock 9
  if [[ ! -s "$tarball" || "$(cat "$tarball.sources" 2>/dev/null)" != "$sources" ]]; then
    echo "clean-room: making a minimal Debian 12 root from" $'\n'"$sources" >&2
    mapfile -t mirrors <<<"$sources"
    mmdebstrap --quiet --format=tar --variant=minbase --include=make,git,sudo bookworm "$tarball.new" "${mirrors[@]}"
    mv "$tarball.new" "$tarball"
    printf '%s' "$sources" >"$tarball.sources"
  fi
} 9>"$folder/.lock"

run=$(mktemp -d "$folder/run.XXXXXX")
chmod 755 "$run"
roots=()

# Nothing is removed that a mount still holds: the namespaces end with their steps,
# so a mount seen here would be a fault, and its root is then left in place.
cleanup() {
  local root
  for root in "${roots[@]}"; do
    if findmnt -rn -o TARGET | grep -q "^$root"; then
      echo "clean-room: $root still has mounts; left in place" >&2
    else
      rm -rf --one-file-system "$root"
    fi
  done
}
trap cleanup EXIT

# A fresh root from the tarball, with a user "builder" who may use sudo, and the
# host's name servers (a new machine has its own).
new_root() {
  local root=$1
  mkdir -p "$root"
  roots+=("$root")
  tar -xf "$tarball" -C "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  chroot "$root" useradd --create-home --shell /bin/bash builder
  echo 'builder ALL=(ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/builder"
  chmod 0440 "$root/etc/sudoers.d/builder"
}

# Runs a command in the root, in mount and process namespaces of its own: /proc,
# /sys and /dev are there while it runs, and every process it leaves is ended with it.
in_root() {
  local root=$1
  shift
  unshare --mount --pid --fork --kill-child -- bash -euc '
    root=$1; shift
    mount -t proc proc "$root/proc"
    mount -t sysfs -o ro sysfs "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    exec chroot "$root" "$@"' in_root "$root" "$@"
}

# The same, as the user, in a login's plain environment and the caller's locale.
as_builder() {
  local root=$1
  shift
  in_root "$root" runuser -u builder -- env -i HOME=/home/builder USER=builder LOGNAME=builder SHELL=/bin/bash \
    PATH=/usr/local/bin:/usr/bin:/bin LANG="${LANG:-C.UTF-8}" ${JOBS:+JOBS="$JOBS"} bash -c "$1"
}

failed=0
report() {
  local step=$1 result=$2 started=$3
  local took=$((SECONDS - started))
  printf 'clean-room: %-10s %s (%dm%02ds)\n' "$step" "$result" $((took / 60)) $((took % 60))
  [[ "$result" == PASS ]] || failed=1
}

# A step's command, its output in its log; the log's end shown when it fails.
step() {
  local name=$1 log=$run/$2.log
  shift 2
  local started=$SECONDS
  if "$@" >"$log" 2>&1; then
    report "$name" PASS "$started"
  else
    tail -n 60 "$log" >&2
    report "$name" FAIL "$started"
    echo "clean-room: the whole log is $log" >&2
    return 1
  fi
}

commit=$(git rev-parse --short HEAD)
[[ -z "$(git status --porcelain)" ]] || echo "clean-room: uncommitted changes are not part of it; trying $commit" >&2
echo "clean-room: $commit, LANG=${LANG:-unset}, ${JOBS:-all} jobs, in $run" >&2

# The user's machine: the root, the checkout, and the locale the user has chosen.
first=$run/root
new_root "$first"
git clone --quiet --no-hardlinks "$top" "$first/home/builder/deskcalc"
chroot "$first" chown -R builder:builder /home/builder/deskcalc
case "${LANG:-C}" in
  C | C.* | POSIX) ;;
  *)
    locale=${LANG%%.*}
    in_root "$first" bash -euc 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq locales >/dev/null
      echo "$1 UTF-8" >>/etc/locale.gen && locale-gen >/dev/null' set_locale "$locale.UTF-8" >"$run/locale.log" 2>&1
    ;;
esac
# The packages installed in a root, a name a line.
installed() {
  in_root "$1" dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | LC_ALL=C sort
}
installed "$first" >"$run/packages-before.txt"

# A step's function runs where `set -e` does not hold (inside an if): each command
# that can fail says so itself.
make_test() {
  as_builder "$first" 'cd ~/deskcalc && make test' || return 1
  local present
  present=$(installed "$first" | grep -E '^(imagemagick.*|feh|hsetroot)$' | tr '\n' ' ') || true
  if [[ -n "$present" ]]; then
    echo "clean-room: make test brought in $present, which the tests must do without" >&2
    return 1
  fi
}
step "make test" make-test make_test || true
installed "$first" >"$run/packages-after.txt"
LC_ALL=C comm -13 "$run/packages-before.txt" "$run/packages-after.txt" >"$run/packages-lacked.txt"

# `make run` under an Xvfb the step starts: the calculator's window, named
# "Calculator", must be viewable within a minute; then it is closed.
make_run() {
  as_builder "$first" '
    set -eu
    cd ~/deskcalc
    Xvfb -displayfd 3 -nolisten tcp 3>/tmp/display 2>/tmp/xvfb.log &
    for _ in $(seq 100); do [ -s /tmp/display ] && break; sleep 0.1; done
    export DISPLAY=:$(cat /tmp/display)
    make run >/tmp/make-run.log 2>&1 &
    for _ in $(seq 600); do
      if xwininfo -name Calculator 2>/dev/null | grep -q "Map State: IsViewable"; then
        xwininfo -name Calculator | grep -E "Width|Height|Absolute"
        exit 0
      fi
      sleep 0.1
    done
    cat /tmp/make-run.log
    echo "no viewable window named Calculator after 60 s" >&2
    exit 1' || return 1
}
step "make run" make-run make_run || true

# The source package, built where nothing but its Build-Depends is installed.
package() {
  as_builder "$first" 'cd ~/deskcalc && make dist' | tail -n 1 >"$run/dist.txt" || return 1
  local dist
  dist=$(cat "$run/dist.txt")
  local second=$run/package-root
  new_root "$second" || return 1
  local name
  name=$(basename "$dist" .tar.gz)
  cp "$first/home/builder/deskcalc/$dist" "$second/home/builder/${name/-/_}.orig.tar.gz" || return 1
  chroot "$second" chown builder:builder "/home/builder/${name/-/_}.orig.tar.gz" || return 1
  as_builder "$second" "cd ~ && tar -xzf ${name/-/_}.orig.tar.gz" || return 1
  in_root "$second" bash -euc 'apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq --no-install-recommends "/home/builder/$1" >/dev/null' \
    build_dep "$name" || return 1
  as_builder "$second" "cd ~/$name && dpkg-buildpackage -us -uc -b" || return 1
  in_root "$second" bash -euc 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends lintian >/dev/null' ||
    return 1
  local tags
  tags=$(as_builder "$second" 'cd ~ && lintian --pedantic --display-info --display-experimental \
    --tag-display-limit 0 --fail-on none ./*.changes') || return 1
  printf '%s\n' "$tags"
  # The package is in no Debian release and closes no Debian bug: that tag alone is expected.
  if grep -v 'initial-upload-closes-no-bugs' <<<"$tags" | grep -q '^[EWIPX]:'; then
    echo "lintian: tags besides initial-upload-closes-no-bugs" >&2
    return 1
  fi
}
step "package" package package || true

echo "clean-room: the root lacked $(wc -l <"$run/packages-lacked.txt") packages ($run/packages-lacked.txt); logs in $run" >&2
if ((failed)); then
  echo "clean-room: FAIL" >&2
  exit 1
fi
echo "clean-room: PASS" >&2
