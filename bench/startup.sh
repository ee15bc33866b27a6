#!/usr/bin/env bash
# How long a command takes from its process's start to its exit, where the start-up is most of it:
# runs the command RUNS times one after another (20 by default), each with "{out}" in its
# arguments replaced by a fresh folder, and prints the median milliseconds of a run. The command
# must succeed, and write something into that folder every time if it is given one.
#
#   bench/startup.sh [--runs RUNS] COMMAND [ARGUMENT...]
set -euo pipefail

runs=20
if [ "${1:-}" = --runs ]; then
    runs=$2
    shift 2
fi
[ $# -ge 1 ] && [[ "$runs" =~ ^[1-9][0-9]*$ ]] || {
    echo "usage: bench/startup.sh [--runs RUNS] COMMAND [ARGUMENT...]" >&2
    exit 2
}

work=$(mktemp -d /dev/shm/imprinta-startup.XXXXXX)
trap 'rm -rf "$work"' EXIT

microseconds_now() {
    echo "${EPOCHREALTIME/[.,]/}"
}

durations=()
for ((run = 0; run < runs; ++run)); do
    out="$work/$run"
    mkdir "$out"
    arguments=("${@//\{out\}/$out}")
    start=$(microseconds_now)
    "${arguments[@]}" >/dev/null
    end=$(microseconds_now)
    [[ "$*" != *"{out}"* ]] || [ -n "$(ls -A "$out")" ] || { echo "bench/startup.sh: $1 wrote nothing into $out" >&2; exit 1; }
    durations+=($((end - start)))
done
printf '%s\n' "${durations[@]}" | sort -n | awk '{ values[NR] = $1 }
    END { printf "%.1f\n", (NR % 2 ? values[(NR + 1) / 2] : (values[NR / 2] + values[NR / 2 + 1]) / 2) / 1000 }'
