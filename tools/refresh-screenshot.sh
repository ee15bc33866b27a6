#!/usr/bin/env bash
# Takes the screenshot of the main window that the README and the AppStream metadata show, as a
# new user first sees the window, and writes it to docs/screenshot.png. Builds Imprinta first
# unless a built program is given.
#
# Usage: tools/refresh-screenshot.sh [IMPRINTA]
# Needs Xvfb (xvfb), xdotool and ImageMagick (imagemagick).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

fail() {
    echo "refresh-screenshot: $*" >&2
    exit 1
}

if [ $# -gt 0 ]; then
    imprinta=$(realpath "$1")
else
    [ -f "$top/build/CMakeCache.txt" ] || cmake -S "$top" -B "$top/build" -G Ninja >/dev/null
    cmake --build "$top/build" --target imprinta
    imprinta="$top/build/src/window/imprinta"
fi

work=$(mktemp -d)
source "$top/tests/e2e/xsession.sh"
trap 'stop_x_session; rm -rf "$work"' EXIT

start_x_server "$work"
start_imprinta "$imprinta" "$work"
screenshot "$(window_named Imprinta)" "$work/screenshot.png"

mkdir -p "$top/docs"
# Without the capture time and the like in the file, an unchanged window gives an unchanged file.
convert "$work/screenshot.png" -strip "$top/docs/screenshot.png"
echo "Wrote docs/screenshot.png ($(identify -format '%wx%h' "$top/docs/screenshot.png"))"
