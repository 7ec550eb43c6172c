#!/usr/bin/env bash
# Opens the program's real window under Xvfb at several sizes and checks each
# screenshot: the picture fills the window exactly (the design area's yellow
# edge bars sit in all four corners). Needs a display server, so it is run by
# hand or by a script, never by CTest:   tests/sdl/window_check.sh [build-dir]
set -euo pipefail
build=${1:-build}
program="$build/host/desktop/pobblewick"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_AUDIODRIVER=dummy
failed=0
for size in 1024x768 800x600 768x1024 1280x720; do
  w=${size%x*}; h=${size#*x}
  shot="$out/$size.png"
  xvfb-run -a -s "-screen 0 1400x1100x24" "$program" --test-scene --width "$w" --height "$h" --frames 30 \
    --data-dir "$out" --screenshot "$shot" >/dev/null 2>&1
  sw=$(convert "$shot" -format '%w' info:)
  sh=$(convert "$shot" -format '%h' info:)
  ok=1
  [ "$sw" = "$w" ] && [ "$sh" = "$h" ] || ok=0
  for corner in "1,1" "$((w - 2)),1" "1,$((h - 2))" "$((w - 2)),$((h - 2))"; do
    colour=$(convert "$shot" -format "%[pixel:p{$corner}]" info:)
    case "$colour" in *"255,200,0"*|*"ffc800"*|*"FFC800"*) ;; *) ok=0 ;; esac
  done
  if [ $ok -eq 1 ]; then echo "window $size: ok"; else echo "window $size: FAILED ($sw x $sh)"; failed=1; fi
done
exit $failed
