#!/usr/bin/env bash
# Makes the benchmark's corpus of large photos in build-bench once and keeps it: 24 photos of the
# benchmark corpus upscaled to 40 to 50 megapixels, as a camera of that class takes them, for the
# memory figures of tools/bench --huge. Needs the benchmark corpus (tools/bench-corpus.sh).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build="build-bench"
corpus="$build/corpus"
huge="$build/huge-corpus"
count=24

[ -f "$huge/.complete" ] && exit 0
mkdir -p "$huge"
mapfile -t photos < <(find "$corpus" -maxdepth 1 -name '*.jpg' | sort | head -n "$count")
[ "${#photos[@]}" -eq "$count" ] || { echo "tools/bench-huge-corpus.sh: fewer than $count photos in $corpus" >&2; exit 1; }
# From 40 to 50 megapixels in even steps, so the largest sets the memory a photo can need.
for index in "${!photos[@]}"; do
    megapixels=$((40000000 + index * 10000000 / (count - 1)))
    echo "${photos[$index]} $huge/huge-$(printf %02d "$index").jpg $megapixels"
done | parallel --colsep ' ' -j 4 convert-im6.q16 {1} -resize {3}@ -quality 90 {2}
touch "$huge/.complete"
