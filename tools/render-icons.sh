#!/usr/bin/env bash
# Renders the PNG sizes of the application icon from its SVG, so that the installed icon theme and
# the icon built into the program need no SVG support at run time. Run it after editing the SVG and
# commit the PNGs with it. Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail

icons="$(cd "$(dirname "$0")/../data/icons/hicolor" && pwd)"
svg="$icons/scalable/apps/org.imprinta.Imprinta.svg"

for size in 16 24 32 48 64 128 256; do
    mkdir -p "$icons/${size}x${size}/apps"
    rsvg-convert --width "$size" --height "$size" "$svg" --output "$icons/${size}x${size}/apps/org.imprinta.Imprinta.png"
done
