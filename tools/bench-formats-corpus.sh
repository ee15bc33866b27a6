#!/usr/bin/env bash
# Makes the benchmark's corpus of phones' and the web's formats in build-bench once and keeps it:
# the 28 photos of the benchmark corpus as HEIC (libheif's heif-enc, HEVC), AVIF (heif-enc, AV1)
# and WebP (cwebp), each at quality 85, one folder each, with the JPEG photos beside them, for the
# figures of tools/bench --formats. Needs the benchmark corpus (tools/bench-corpus.sh).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build="build-bench"
corpus="$build/corpus"
formats="$build/formats-corpus"

[ -f "$formats/.complete" ] && exit 0
rm -rf "$formats"
mkdir -p "$formats/jpeg" "$formats/heic" "$formats/avif" "$formats/webp"
cp "$corpus"/*.jpg "$formats/jpeg/"
find "$corpus" -maxdepth 1 -name '*.jpg' | sort | parallel -j 4 \
    "heif-enc -q 85 -o $formats/heic/{/.}.heic {} >/dev/null && \
     heif-enc -A -q 85 -p speed=9 -o $formats/avif/{/.}.avif {} >/dev/null && \
     cwebp -quiet -q 85 {} -o $formats/webp/{/.}.webp"
touch "$formats/.complete"
