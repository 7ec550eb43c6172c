#!/usr/bin/env bash
# Whole plays in the program's real window under Xvfb, one after another: each
# play's --frame-stats summary (the present counted), its five longest frames
# and the program's peak resident memory.
#   bench/play/windowed_plays.sh [--plays N] [--speed S] [--renderer software|sdl] [--build DIR]
# Speed 1 is real time (about 8 minutes a play); at speed S each shown frame
# runs S game steps and draws once, so its cost bounds a real-time frame's from above.
set -euo pipefail
plays=10 speed=1 renderer=software build=build
while [ $# -gt 0 ]; do
  case "$1" in
    --plays) plays=$2; shift 2 ;;
    --speed) speed=$2; shift 2 ;;
    --renderer) renderer=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) echo "usage: $0 [--plays N] [--speed S] [--renderer software|sdl] [--build DIR]" >&2; exit 2 ;;
  esac
done
program="$build/host/desktop/pobblewick"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_AUDIODRIVER=dummy
for play in $(seq 1 "$plays"); do
  xvfb-run -a -s "-screen 0 1024x768x24" /usr/bin/time -f "peak RSS %M KB" "$program" --autoplay \
    --frame-stats --speed "$speed" --renderer "$renderer" --data-dir "$out/play-$play" >"$out/log" 2>&1 || {
    echo "play $play failed:"; tail -5 "$out/log"; exit 1; }
  echo "play $play: $(grep -E '^frame stats:' "$out/log" | sed 's/^frame stats: //'); $(grep -E '^peak RSS' "$out/log")"
  grep -E '^  slow frame' "$out/log" || true
done
