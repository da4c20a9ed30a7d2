#!/usr/bin/env bash
# Tries one of the README's commands as a new user would: makes a bare Debian 12 root with
# debootstrap (the minbase variant, plus git, make and sudo), clones this project's committed
# HEAD into it and runs the command there, as root inside the chroot.
#
#   sudo scripts/bare-debian-check.sh test|run [--keep] [ROOT]
#
# test: `make test` must pass. run: `make run` must build and start the launcher, and the
# launcher must reach its menu (a window titled "Ostravel" whose picture shows text and moves)
# on a private Xvfb display of this machine; a screenshot of it is kept beside the log.
# ROOT defaults to a new folder under /var/tmp; it is removed at the end unless --keep is given.
# Not part of `make test`: it needs root, a network path to Debian's archive and half an hour.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-}
case "$mode" in test | run) shift ;; *)
  echo "usage: $0 test|run [--keep] [ROOT]" >&2
  exit 2
  ;;
esac
keep=""
if [ "${1:-}" = "--keep" ]; then keep=1; shift; fi
[ "$(id -u)" -eq 0 ] || { echo "bare-debian-check: needs root (debootstrap, chroot, mounts)" >&2; exit 2; }
root=${1:-$(mktemp -d /var/tmp/ostravel-bare.XXXXXX)}
mirror=${OSTRAVEL_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${OSTRAVEL_DEBIAN_SECURITY:-http://deb.debian.org/debian-security}
log=$root.log
started=$(date +%s)

say() { echo "bare-debian-check: $* ($(($(date +%s) - started)) s)"; }

# What this script itself needs on the machine that runs it.
need=()
for tool in debootstrap:debootstrap Xvfb:xvfb xdotool:xdotool import:imagemagick; do
  command -v "${tool%%:*}" >/dev/null || need+=("${tool#*:}")
done
if [ "${#need[@]}" -gt 0 ]; then
  say "installing on this machine: ${need[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" \
    >"$root.apt.log" 2>&1 || { tail -n 20 "$root.apt.log"; say "installing ${need[*]} failed"; exit 1; }
fi

mounted=()
xvfb_pid=""
cleanup() {
  local i
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  # Whatever the command left running inside the root (Wine's server, Xvfb) holds its mounts.
  if [ -d "$root/proc" ]; then
    for p in /proc/[0-9]*; do
      [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && kill -9 "${p#/proc/}" 2>/dev/null || true
    done
  fi
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[$i]}" 2>/dev/null || true
  done
  if [ -z "$keep" ]; then
    rm -rf --one-file-system "$root"
  else
    echo "bare-debian-check: root kept in $root"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mount_in() { # mount_in TARGET MOUNT-ARGS...
  local target=$root$1; shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}

say "making a bare Debian 12 root in $root (log: $log)"
debootstrap --variant=minbase --include=git,make,sudo,ca-certificates bookworm "$root" "$mirror" \
  >"$log" 2>&1 || { tail -n 30 "$log"; say "debootstrap failed"; exit 1; }
# The suites a Debian installer sets up beside the release itself.
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
EOF
# No services start inside a chroot.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
cp /etc/resolv.conf "$root/etc/resolv.conf"

mount_in /proc -t proc proc
mount_in /sys -t sysfs sysfs
mount_in /dev --bind /dev
mount_in /dev/pts --bind /dev/pts
mount_in /dev/shm -t tmpfs tmpfs
# X servers share one namespace of sockets: the root sees this machine's displays, so the
# displays started inside it take free numbers.
mkdir -p /tmp/.X11-unix
chmod 1777 /tmp/.X11-unix
mount_in /tmp/.X11-unix --bind /tmp/.X11-unix

say "cloning $(git -C "$here" rev-parse --short HEAD) into the root"
git clone -q --no-local "$here" "$root/root/ostravel"

inside() { # inside COMMAND: runs COMMAND in the project's clone as root in a clean environment
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin ${DISPLAY:+DISPLAY=$DISPLAY} \
    bash -c "cd /root/ostravel && $1"
}

if [ "$mode" = test ]; then
  say "running make test"
  if inside "make test" >>"$log" 2>&1; then
    say "make test passed"
    exit 0
  fi
  tail -n 60 "$log"
  say "make test FAILED (whole output in $log)"
  exit 1
fi

# run: a private display of this machine, seen inside the root through the shared sockets.
n=70
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$root.xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$n"
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done

say "running make run on display $DISPLAY"
inside "make run ARGS=-window" >>"$log" 2>&1 &
run_pid=$!
shot=$root.menu.png
menu=""
# The build takes most of the time; then the launcher's window must come and draw its menu.
until=$(($(date +%s) + 5400))
while [ "$(date +%s)" -lt "$until" ] && kill -0 "$run_pid" 2>/dev/null; do
  wid=$(xdotool search --onlyvisible --name '^Ostravel$' 2>/dev/null | head -1 || true)
  if [ -n "$wid" ]; then
    import -window root "$shot" 2>/dev/null || true
    sleep 0.2
    import -window root "$root.again.png" 2>/dev/null || true
    # Text: light pixels; live: the star field moves between the two pictures.
    light=$(convert "$shot" -fx 'r > 0.7 && g > 0.7 && b > 0.7 ? 1 : 0' -format '%[fx:int(mean*w*h)]' info: 2>/dev/null || echo 0)
    moved=$(compare -metric AE "$shot" "$root.again.png" null: 2>&1 || true)
    if [ "$light" -gt 150 ] && [ "${moved%%.*}" -gt 0 ] 2>/dev/null; then
      menu=1
      break
    fi
  fi
  sleep 1
done
if [ -n "$menu" ]; then
  say "the launcher shows its menu ($light light pixels; screenshot: $shot)"
fi
kill "$run_pid" 2>/dev/null || true
inside "wineserver -k" >/dev/null 2>&1 || true
wait "$run_pid" 2>/dev/null || true
if [ -z "$menu" ]; then
  tail -n 60 "$log"
  say "make run did not reach the launcher's menu (whole output in $log)"
  exit 1
fi
