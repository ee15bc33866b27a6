#!/usr/bin/env bash
# Takes the screenshot of the main window that the README and the AppStream metadata show, as a
# new user first sees the window, and writes it to docs/screenshot.png; then, with a photo in the
# source folder and the program's icon as the logo, the preview opened from the File menu's
# shortcut, written to docs/preview.png. Builds Imprinta first unless a built program is given.
#
# Usage: tools/refresh-screenshot.sh [IMPRINTA]
# Needs Xvfb (xvfb), xdotool and ImageMagick (imagemagick). The photo is PREVIEW_PHOTO, by default
# one of the benchmark corpus's, from Debian's lomiri-wallpapers-20.04.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
case "${1:-}" in
-h | --help) exec "$top/tools/print-usage" "${BASH_SOURCE[0]}" ;;
-*) echo "usage: tools/refresh-screenshot.sh [IMPRINTA]" >&2; exit 2 ;;
esac

fail() {
    echo "refresh-screenshot: $*" >&2
    declare -F x_session_report >/dev/null && x_session_report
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
window=$(window_named Imprinta)
screenshot "$window" "$work/screenshot.png"

mkdir -p "$top/docs"
# Without the capture time and the like in the file, an unchanged window gives an unchanged file.
convert "$work/screenshot.png" -strip "$top/docs/screenshot.png"
echo "Wrote docs/screenshot.png ($(identify -format '%wx%h' "$top/docs/screenshot.png"))"

photo=${PREVIEW_PHOTO:-/usr/share/backgrounds/Kleiber_by_Lukas_Baubkus.jpg}
[ -f "$photo" ] || fail "no photo $photo: install lomiri-wallpapers-20.04 or set PREVIEW_PHOTO"
quit_from_menu "$window"
mkdir -p "$work/photos" "$work/config/Imprinta"
cp "$photo" "$work/photos/"
printf '%s\n' "[Form]" "sourceFolder=$work/photos" \
    "logoFile=$top/data/icons/hicolor/scalable/apps/org.imprinta.Imprinta.svg" \
    "watermark=image" "opacity=80" "position=lower-right" "markSize=width" "markSizePercent=15" "margin=3" \
    >"$work/config/Imprinta/Imprinta.conf"
start_imprinta "$imprinta" "$work"
window=$(window_named Imprinta)
xdotool windowfocus --sync "$window"
xdotool key ctrl+p
preview=$(window_named "Preview — Imprinta")
# The picture is made off the window's thread; until it comes the preview shows none.
sleep 2
screenshot "$preview" "$work/preview.png"
convert "$work/preview.png" -strip "$top/docs/preview.png"
echo "Wrote docs/preview.png ($(identify -format '%wx%h' "$top/docs/preview.png"))"
