#!/usr/bin/env bash
# How close imprinta-cli's resized copies come to ImageMagick's Lanczos resize of the whole photo:
# each photo of the corpus stamped with the logo in the lower-right corner, resized to WIDTH and
# written as PNG, then compared with `convert PHOTO -auto-orient -depth 16 -filter Lanczos -resize
# WIDTHx` over the top half, where the mark is not: a reference at 16 bits, whose own rounding
# does not hide the difference between two 8-bit filters. Prints one line a photo, "name PSNR",
# and the lowest and median at the end.
#
#   bench/sharpness.sh CLI CORPUS LOGO WIDTH
set -euo pipefail

[ $# -eq 4 ] || { echo "usage: bench/sharpness.sh CLI CORPUS LOGO WIDTH" >&2; exit 2; }
cli=$(realpath "$1")
corpus=$(realpath "$2")
logo=$(realpath "$3")
width=$4
# ImageMagick 6 under its own name: on some machines "convert" is GraphicsMagick or a wrapper.
imagemagick=convert-im6.q16
compare=compare-im6.q16

work=$(mktemp -d /dev/shm/imprinta-sharpness.XXXXXX)
trap 'rm -rf "$work"' EXIT

"$cli" --source "$corpus" --destination "$work/out" --logo "$logo" --position lower-right \
    --width "$width" --keep-aspect --format png >/dev/null

psnr_of() {
    local photo=$1 name result height
    name=$(basename "$photo" .jpg)
    result="$work/out/$name.png"
    height=$(identify -format '%h' "$result")
    "$imagemagick" "$photo" -auto-orient -depth 16 -filter Lanczos -resize "${width}x" \
        -crop "${width}x$((height / 2))+0+0" +repage "PNG48:$work/$name.reference.png"
    "$imagemagick" "$result" -crop "${width}x$((height / 2))+0+0" +repage "$work/$name.top.png"
    # compare exits 1 when the pictures differ, and may follow the figure with a warning of its own
    # about the files, on the same line.
    local figure
    figure=$("$compare" -metric PSNR "$work/$name.reference.png" "$work/$name.top.png" null: 2>&1 || true)
    echo "$name $(grep -oE '^([0-9.]+|inf)' <<<"$figure")"
}

for photo in "$corpus"/*.jpg; do
    psnr_of "$photo"
done | tee "$work/figures"
sort -k2 -n "$work/figures" | awk '{ psnr[NR] = $2 } END {
    printf "lowest %.1f dB, median %.1f dB\n", psnr[1], (NR % 2 ? psnr[(NR + 1) / 2] : (psnr[NR / 2] + psnr[NR / 2 + 1]) / 2) }'
