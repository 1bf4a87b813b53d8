#!/usr/bin/env bash
# Draws the game's icon (a truck towing a trailer on a road) with ImageMagick at each size the
# install ships. Run once when the icon changes; the PNGs are committed in content/icons.
set -euo pipefail
out=${1:-content/icons}
big=$(mktemp --suffix=.png)
trap 'rm -f "$big"' EXIT
convert -size 512x512 gradient:'#ffc533'-'#f77f00' \
  \( -size 512x512 xc:black -fill white -draw "roundrectangle 8,8 503,503 100,100" \) \
  -alpha off -compose CopyOpacity -composite -compose over \
  -fill '#263238' -draw "rectangle 8,356 503,440" \
  -fill '#ffffff' -draw "rectangle 40,394 110,402 rectangle 170,394 240,402 rectangle 300,394 370,402 rectangle 430,394 480,402" \
  -fill '#1d3557' -draw "roundrectangle 44,168 282,330 18,18" \
  -fill '#f1faee' -draw "roundrectangle 56,180 270,318 10,10" \
  -stroke '#1d3557' -strokewidth 14 -draw "line 270,308 312,308" -stroke none \
  -fill '#1d3557' -draw "path 'M 300,330 L 300,236 L 350,236 L 372,170 L 462,170 Q 474,170 474,182 L 474,330 Z'" \
  -fill '#e63946' -draw "path 'M 312,318 L 312,248 L 360,248 L 380,182 L 462,182 L 462,318 Z'" \
  -fill '#a8dadc' -draw "path 'M 388,196 L 448,196 L 448,250 L 372,250 Z'" \
  -fill '#1d3557' -draw "circle 108,338 108,378 circle 214,338 214,378 circle 344,338 344,378 circle 430,338 430,378" \
  -fill '#cfd8dc' -draw "circle 108,338 108,356 circle 214,338 214,356 circle 344,338 344,356 circle 430,338 430,356" \
  "$big"
for size in 48 64 128 256 512; do
  convert "$big" -filter Lanczos -resize "${size}x${size}" -strip "PNG32:$out/towline-$size.png"
done
