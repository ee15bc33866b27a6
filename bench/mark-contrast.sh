#!/usr/bin/env bash
# How many marks read: a white 48-pt bold text at each corner of every photo of the corpus, resized
# to 1200 pixels wide, as imprinta-cli writes it plainly, with --outline and with --auto-color,
# counted by the WCAG contrast of the text against the pixels under it, measured in the written
# files. Each corner is also written at opacity 0 (the photo under the text) and in black (so that
# white and black give each pixel's coverage by the text). The text's colour is taken, unblended,
# from the pixels the text covers at least half; the photo under it is the median luminance of the
# opacity-0 result over the box of the text's pixels. With --outline the text is measured against
# the pixels just around its glyphs, where its outline lies. Prints one line a corner, with the
# lowest contrast of each kind, and the totals.
#
#   bench/mark-contrast.sh CLI CORPUS
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: bench/mark-contrast.sh CLI CORPUS" >&2; exit 2; }
cli=$(realpath "$1")
corpus=$(realpath "$2")
work=$(mktemp -d /dev/shm/imprinta-contrast.XXXXXX)
trap 'rm -rf "$work"' EXIT

corners=(upper-left upper-right lower-left lower-right)
for corner in "${corners[@]}"; do
    for run in under:--opacity=0 white: black:--color=black outline:--outline auto:--auto-color; do
        name=${run%%:*}
        extra=${run#*:}
        colour=white
        [ "$name" = black ] && colour=black
        # shellcheck disable=SC2086 # extra is one option or none
        "$cli" -q -j 4 --source "$corpus" --destination "$work/$corner/$name" --text "© Imprinta 2026" \
            --size 48 --bold --color "$colour" --position "$corner" --width 1200 --keep-aspect \
            --format ppm ${extra/=/ } >/dev/null
    done
done

python3 - "$work" "${corners[@]}" <<'PYTHON'
import os
import sys

work, corners = sys.argv[1], sys.argv[2:]
readable = 4.5


def read_ppm(path):
    with open(path, 'rb') as file:
        data = file.read()
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b'#':
            at = data.index(b'\n', at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    assert fields[0] == b'P6' and fields[3] == b'255'
    return int(fields[1]), int(fields[2]), data[at + 1:]


def linear(value):
    channel = value / 255
    return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4


LINEAR = [linear(value) for value in range(256)]


def luminance(red, green, blue):
    return 0.2126 * LINEAR[red] + 0.7152 * LINEAR[green] + 0.0722 * LINEAR[blue]


def contrast(first, second):
    return (max(first, second) + 0.05) / (min(first, second) + 0.05)


def median(values):
    values = sorted(values)
    return values[(len(values) - 1) // 2] if values else None


def measure(corner, name):
    width, height, under = read_ppm(os.path.join(work, corner, 'under', name))
    _, _, white = read_ppm(os.path.join(work, corner, 'white', name))
    _, _, black = read_ppm(os.path.join(work, corner, 'black', name))
    _, _, outline = read_ppm(os.path.join(work, corner, 'outline', name))
    _, _, auto = read_ppm(os.path.join(work, corner, 'auto', name))
    # The text lies in the corner's half of the photo, in rows that white and black tell apart.
    ys = range(0, height // 2) if 'upper' in corner else range(height // 2, height)
    coverage = {}
    for y in ys:
        row = y * width * 3
        if white[row:row + width * 3] == black[row:row + width * 3]:
            continue
        for x in range(width):
            at = row + x * 3
            alpha = sum(white[at + c] - black[at + c] for c in range(3)) / (3 * 255)
            if alpha >= 0.1:
                coverage[(x, y)] = alpha
    box = (min(x for x, _ in coverage), min(y for _, y in coverage),
           max(x for x, _ in coverage), max(y for _, y in coverage))

    def pixel(image, x, y):
        at = (y * width + x) * 3
        return image[at], image[at + 1], image[at + 2]

    under_text = median(luminance(*pixel(under, x, y))
                        for y in range(box[1], box[3] + 1) for x in range(box[0], box[2] + 1))
    inside = [(x, y) for (x, y), alpha in coverage.items() if alpha >= 0.5]

    def text_luminance(image):
        colours = []
        for x, y in inside:
            alpha = coverage[(x, y)]
            stamped, photo = pixel(image, x, y), pixel(under, x, y)
            colours.append(luminance(*(min(255, max(0, round((s - (1 - alpha) * p) / alpha)))
                                       for s, p in zip(stamped, photo))))
        return median(colours)

    around = set()
    for x, y in inside:
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                neighbour = (x + dx, y + dy)
                if neighbour not in coverage or coverage[neighbour] < 0.05:
                    around.add(neighbour)
    outline_around = median(luminance(*pixel(outline, x, y)) for x, y in around
                            if 0 <= x < width and 0 <= y < height)
    return (contrast(text_luminance(white), under_text),
            contrast(text_luminance(outline), outline_around),
            contrast(text_luminance(auto), under_text))


names = sorted(os.listdir(os.path.join(work, corners[0], 'under')))
totals = [0, 0, 0]
print('corner        photos  white  outline  auto   (text reaching 4.5:1)')
for corner in corners:
    counts = [0, 0, 0]
    lowest = [99, 99, 99]
    for name in names:
        for index, ratio in enumerate(measure(corner, name)):
            counts[index] += ratio >= readable
            lowest[index] = min(lowest[index], ratio)
    totals = [total + count for total, count in zip(totals, counts)]
    print(f'{corner:13} {len(names):6} {counts[0]:6} {counts[1]:8} {counts[2]:5}   '
          f'lowest {lowest[0]:.2f} / {lowest[1]:.2f} / {lowest[2]:.2f}')
print(f'{"all":13} {len(names) * len(corners):6} {totals[0]:6} {totals[1]:8} {totals[2]:5}')
PYTHON
