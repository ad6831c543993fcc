#!/usr/bin/env bash
# Shows screenshots as a player with red-green colour blindness sees them, to check that what
# the colours say (an enemy that ends the run or one the hero knocks away) is also said by shape.
# Writes NAME.deuteranopia.png and NAME.protanopia.png beside each PNG given, and a side-by-side
# NAME.colour-blind.png (as shot, deuteranopia, protanopia).
# Usage: scripts/colour-blind.sh SHOT.png...      (needs ffmpeg)
# The matrices are Machado, Oliveira and Fernandes' (2009) for full dichromacy, applied to the
# picture's linear light.
set -euo pipefail
command -v ffmpeg >/dev/null || { echo "colour-blind: needs ffmpeg (apt-get install -y ffmpeg)" >&2; exit 1; }
deutan="0.367322:0.860646:-0.227968:0:0.280085:0.672501:0.047413:0:-0.011820:0.042940:0.968881:0"
protan="0.152286:1.052583:-0.204868:0:0.114503:0.786281:0.099216:0:-0.003882:-0.048116:1.051998:0"
mix() { # IN OUT MATRIX
  local m; IFS=: read -ra m <<<"$3"
  ffmpeg -v error -y -i "$1" -vf "format=gbrpf32le,lutrgb=r='pow(val/255,2.2)*255':g='pow(val/255,2.2)*255':b='pow(val/255,2.2)*255',colorchannelmixer=rr=${m[0]}:rg=${m[1]}:rb=${m[2]}:gr=${m[4]}:gg=${m[5]}:gb=${m[6]}:br=${m[8]}:bg=${m[9]}:bb=${m[10]},lutrgb=r='pow(clip(val,0,255)/255,1/2.2)*255':g='pow(clip(val,0,255)/255,1/2.2)*255':b='pow(clip(val,0,255)/255,1/2.2)*255',format=rgb24" "$2"
}
for shot in "$@"; do
  base=${shot%.png}
  mix "$shot" "$base.deuteranopia.png" "$deutan"
  mix "$shot" "$base.protanopia.png" "$protan"
  ffmpeg -v error -y -i "$shot" -i "$base.deuteranopia.png" -i "$base.protanopia.png" -filter_complex hstack=inputs=3 "$base.colour-blind.png"
  echo "$base.colour-blind.png"
done
