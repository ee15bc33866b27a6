#!/usr/bin/env bash
# Makes the benchmark's corpus in build-bench once and keeps it: 28 real photographs from Debian's
# wallpaper packages, checked by checksum, and the logo. tools/bench and tools/compare use it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build="build-bench"
corpus="$build/corpus"
make_corpus=../shared/bench/make-corpus.sh

[ -f "$corpus/MANIFEST.tsv" ] && exit 0
if [ ! -f "$make_corpus" ]; then
    echo "tools/bench-corpus.sh: $make_corpus is missing; the corpus is made by shared/bench/make-corpus.sh," \
        "so put a copy of shared/ beside this repository" >&2
    exit 1
fi
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
# A half-made corpus must not count as made next time.
if ! $sudo bash "$make_corpus" "$corpus"; then
    $sudo rm -f "$corpus/MANIFEST.tsv"
    exit 1
fi
if [ -n "$sudo" ]; then
    $sudo chown -R "$(id -u):$(id -g)" "$corpus" "$build/logo.png"
fi
