#!/usr/bin/env bash
# What one frame costs: runs the game on a private Xvfb (800x600 screen, Mesa's software
# OpenGL) in a window of 800x600, in the main menu and on the pitch of a match, and a window that
# only clears and swaps as the floor of this machine. For each it prints frames per second, CPU
# milliseconds per frame (every thread of the process), CPU cores busy and resident memory,
# measured over SECONDS after the screen settled. The scenes alternate, ROUNDS times.
#
#   scripts/benchmark.sh [--rounds N] [--seconds S] [--build DIR]... [--shots DIR] [--scenes "menu pitch floor"]
#
# --build may be given several times (say the build before a change and the one after): each
# round then measures every scene of each in turn, so they see the same load on the machine.
# --shots writes a screenshot of each scene as measured, to check that it showed what it should.
#
# The game counts its own frames: PLONDER_FRAME_STATS makes it print its frame count and CPU
# time at exit and at each SIGUSR1.
set -u
rounds=3 seconds=6 builds=() shots= scenes="menu pitch floor"
while [[ $# -gt 0 ]]; do
  case $1 in
    --rounds) rounds=$2; shift 2;;
    --seconds) seconds=$2; shift 2;;
    --build) builds+=("$2"); shift 2;;
    --scenes) scenes=$2; shift 2;;
    --shots) shots=$(realpath "$2"); mkdir -p "$shots"; shift 2;;
    *) echo "usage: $0 [--rounds N] [--seconds S] [--build DIR]... [--shots DIR] [--scenes LIST]"; exit 2;;
  esac
done
[[ ${#builds[@]} -gt 0 ]] || builds=(build)
for b in "${builds[@]}"; do
  for f in "$b/bin/plonder-soccer" "$b/tool-bin/clear-swap"; do
    [[ -x $f ]] || { echo "benchmark: $f missing (make build)"; exit 2; }
  done
done
# A build is named by its folder, or by the folder above a folder called "build"
# (before/build and after/build are "before" and "after"); by its path where names still clash.
name_of() { local b=${1%/}; [[ $b == */build ]] && b=${b%/build}; echo "${b##*/}"; }
declare -A names
for b in "${builds[@]}"; do names[$b]=$(name_of "$b"); done
if [[ $(printf '%s\n' "${names[@]}" | sort | uniq -d) ]]; then
  for b in "${builds[@]}"; do names[$b]=$b; done
fi

for tool in Xvfb xdotool; do command -v $tool >/dev/null || { echo "benchmark: needs $tool"; exit 2; }; done

work=$(mktemp -d -t plonder-bench.XXXXXX)
for n in $(seq 170 220); do [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] || break; done
Xvfb ":$n" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
export DISPLAY=":$n"
pid=
cleanup() { [[ -n $pid ]] && kill "$pid" 2>/dev/null; kill "$xpid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
for _ in $(seq 1 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# A windowed game at 800x600 with default settings.
mkdir -p "$work/cfg/plonder-soccer"
printf '\x00\x00\x70\x41\x01\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00' >"$work/cfg/plonder-soccer/options.raw"

click() {  # window pixel x y
  xdotool mousemove --window "$wid" "$1" "$2"; sleep 0.2
  xdotool mousedown 1; sleep 0.15; xdotool mouseup 1
}

# start SCENE LOG: starts the program of $build for the scene and brings it to its screen.
start() {
  local scene=$1 log=$2 game floor
  game=$(realpath "$build/bin/plonder-soccer")
  floor=$(realpath "$build/tool-bin/clear-swap")
  if [[ $scene == floor ]]; then
    PLONDER_FRAME_STATS=1 "$floor" 800 600 2>"$log" & pid=$!
    wid=$(timeout 15 xdotool search --sync --name "clear-swap" 2>/dev/null | head -n 1)
    return
  fi
  ( cd "$(dirname "$game")" && PLONDER_FRAME_STATS=1 XDG_CONFIG_HOME=$work/cfg SDL_AUDIODRIVER=dummy \
      exec "$game" ) >"$log" 2>&1 & pid=$!
  wid=$(timeout 15 xdotool search --sync --name "Plonder' Soccer" 2>/dev/null | head -n 1)
  [[ -n $wid ]] || return
  sleep 4  # the menu's bars slide in
  if [[ $scene == pitch ]]; then
    click 560 358; sleep 3            # "1 Player arcade", then the country screen
    click 690 572; sleep 0.5; click 690 572  # "Start"
    sleep 8                           # the fade, the loading bar, the kick-off
  fi
}

# measure SCENE: prints "fps cpu_ms_per_frame cores rss_mb" for one run, or "failed".
measure() {
  local scene=$1 log=$work/$1.log
  start "$scene" "$log"
  if [[ -z $wid ]] || ! kill -0 "$pid" 2>/dev/null; then echo failed; return; fi
  sleep 2
  kill -USR1 "$pid"; sleep "$seconds"; kill -USR1 "$pid"; sleep 0.3
  [[ -n $shots ]] && import -window "$wid" "$shots/${names[$build]//\//_}-$scene.png" 2>/dev/null
  local rss; rss=$(awk '/^VmRSS:/ {print $2}' /proc/$pid/status 2>/dev/null)
  kill -TERM "$pid"; wait "$pid" 2>/dev/null; pid=
  grep '^frame-stats: reading' "$log" | tail -n 2 | awk -v rss="${rss:-0}" '
    { for (i = 3; i <= NF; ++i) { split($i, kv, "="); v[NR, kv[1]] = kv[2] } }
    END {
      if (NR < 2) { print "failed"; exit }
      f = v[2, "frames"] - v[1, "frames"]; c = v[2, "cpu_ms"] - v[1, "cpu_ms"]; t = v[2, "wall_ms"] - v[1, "wall_ms"]
      if (f < 1 || t <= 0) { print "failed"; exit }
      printf "%.1f %.2f %.2f %.1f\n", f * 1000 / t, c / f, c / t, rss / 1024
    }'
}

echo "benchmark: $rounds rounds of ${seconds} s per scene, 800x600, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-6s %-12s %-5s %9s %14s %7s %8s\n' round build scene frames/s "CPU ms/frame" cores "RSS MB"
for r in $(seq 1 "$rounds"); do
  for scene in $scenes; do
    for build in "${builds[@]}"; do
      # The floor does not depend on the build: once per round.
      [[ $scene == floor && $build != "${builds[0]}" ]] && continue
      read -r fps ms cores rss <<<"$(measure $scene)"
      if [[ -z ${said_renderer:-} && $scene != floor ]]; then
        sed -n 's/^frame-stats: renderer /benchmark: renderer /p' "$work/$scene.log"; said_renderer=1
      fi
      if [[ $fps == failed ]]; then
        printf '%-6s %-12s %-5s %s\n' "$r" "${names[$build]}" "$scene" "failed (see the game's log)"
      else
        printf '%-6s %-12s %-5s %9s %14s %7s %8s\n' "$r" "${names[$build]}" "$scene" "$fps" "$ms" "$cores" "$rss"
      fi
    done
  done
done
