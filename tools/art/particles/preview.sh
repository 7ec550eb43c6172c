#!/usr/bin/env bash
# Renders every particle effect at a few moments, in the place and with the picture the game uses it
# with, into build/particle_previews/ (one PNG per effect, moments side by side, half size).
#   tools/art/particles/preview.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build}
cmake --build "$build" --target particle_preview >/dev/null
out="$build/particle_previews"
mkdir -p "$out"
tool="$build/tools/particle_preview/particle_preview"

show() {
  local name=$1
  shift
  echo "== $name"
  "$tool" --out "$out/$name.png" "$@"
}

# The wash screen's shower, dragged slowly to the left: water from the head's left edge.
show shower_wash --plist Shower.plist --background Wash_bg.png --times 0.3,1,2 \
  --holder Wash_Tool_Use_1.png --anchor 0.45,0.87 --at 760,480 --emitter -2,770 --move -60,0
# The main screen's shower over the foreground shower post, pool trimmed to 50.
show shower_main --plist Shower.plist --background Mainscreen_BG.png --times 0.3,1,2 --total 50 \
  --holder Main_Object_2.png --at 899.36,-48.08 --emitter 76.06,809.79 --z -1
show blower --plist Blower.plist --background Wash_bg.png --times 0.2,0.6,1.5 \
  --holder Wash_Tool_Use_5.png --at 620,360 --emitter 40,155 --z -1 --move -40,20
show bath --plist BathEffect.plist --background Wash_bg.png --pos 512,330 --times 0.15,0.5,1
show fire --plist FIreParticle.plist --background Wash_bg.png --times 0.2,0.6,1.2 \
  --holder Repair_tool5_use.png --at 560,360 --emitter 10,115 --move -50,0
# The oil can tipped over a mark at T = (500, 300); the oil starts at the box corner the game computes.
show oil --plist OilParticle.plist --background Wash_bg.png --times 0.3,2.5,5.6 \
  --decor "Repair_tool3_use.png:460:455:135" --pos 552,333
show completion --plist "ToolCompleted.plist;ToolFinish.plist" --background Wash_bg.png --pos 503.02,224.26 \
  --times 0.1,0.35,0.7
show finale --plist ToolComplete3.plist --background Wash_bg.png --pos 512,768 --times 0.6,1.8,3.5
show tap_burst --plist Tool_Completion_Particle.plist --background Mainscreen_BG.png --pos 547.94,466.47 \
  --decor "Mainscreen_Play.png:547.94:466.47" --times 0.1,0.4,0.8
show sparkles --plist particle.plist --background Level_bg.png --pos 300,400 --move 200,0 --times 0.5,1.5
