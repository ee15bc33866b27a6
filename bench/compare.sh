#!/usr/bin/env bash
# Times Imprinta, ImageMagick, GraphicsMagick and libvips doing the same three jobs on the same
# photographs, next to the floor: libjpeg-turbo alone decoding and encoding each photo (jpeg_floor).
#
#   bench/compare.sh [--rounds N] [--outputs DIR] BUILD CORPUS LOGO
#
# BUILD is a build folder holding bench/imprinta_bench and bench/jpeg_floor; outputs go to a fresh
# folder in DIR (default /dev/shm), removed at the end. Every tool runs once per round (3 rounds by
# default, about two minutes each on 15 cores), in an order that rotates from round to round,
# since a shared machine's speed drifts; each cell of the table is the median over the rounds.
# tools/compare installs the tools, builds and runs this.
set -euo pipefail
shopt -s inherit_errexit

readonly text='© Imprinta 2024'
readonly font_family='Liberation Sans'
readonly font_file=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
readonly resize_width=1600
readonly jobs=(logo text resize)
# ImageMagick 6 under its own name: on some machines "convert" is GraphicsMagick or a wrapper.
readonly imagemagick=convert-im6.q16
# What the floor and Imprinta write: baseline, 4:2:0, quality 85, standard Huffman tables. Both
# Magicks optimize the tables by default, which costs them 40 to 60% more time on a large photo.
readonly magick_jpeg=(-sampling-factor 2x2 -define jpeg:optimize-coding=false -quality 85)
# libvips' defaults at this quality are the same.
readonly vips_jpeg='[Q=85]'

usage() {
    echo "usage: bench/compare.sh [--rounds N] [--outputs DIR] BUILD CORPUS LOGO" >&2
    exit 2
}

rounds=3
outputs_root=/dev/shm
while [ $# -gt 0 ]; do
    case "$1" in
    --rounds) [ $# -ge 2 ] || usage; rounds=$2; shift 2 ;;
    --outputs) [ $# -ge 2 ] || usage; outputs_root=$2; shift 2 ;;
    -*) usage ;;
    *) break ;;
    esac
done
[ $# -eq 3 ] || usage
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || usage
build=$(realpath "$1")
corpus=$(realpath "$2")
logo=$(realpath "$3")
readonly build corpus logo rounds
readonly bench="$build/bench/imprinta_bench"
readonly floor="$build/bench/jpeg_floor"

inputs=("$corpus"/*.jpg)
readonly inputs
readonly input_count=${#inputs[@]}

work=$(mktemp -d "$outputs_root/imprinta-compare.XXXXXX")
readonly work
# The tools' messages of good runs (libvips' notes on EXIF fields, for one) would bury the table,
# so each run's go to a log, shown when that run fails.
run_item_name=""
run_log=""
finish() {
    local status=$?
    if [ "$status" -ne 0 ] && [ -n "$run_item_name" ]; then
        echo "bench/compare.sh: $run_item_name failed, saying:" >&2
        cat "$run_log" >&2
    fi
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "bench/compare.sh: $*" >&2
    exit 1
}

check_requirements() {
    local program
    for program in "$bench" "$floor"; do
        [ -x "$program" ] || fail "$program is missing; build it first (tools/compare does)"
    done
    for program in "$imagemagick" gm vips vipsheader; do
        command -v "$program" >/dev/null || fail "$program is missing; tools/install-deps compare installs it"
    done
    [ -f "$font_file" ] || fail "$font_file is missing; install fonts-liberation"
    [ -e "${inputs[0]}" ] || fail "no photographs in $corpus"
}

# The threads of the variants; the defaults apply when none of these is set.
unset MAGICK_THREAD_LIMIT OMP_NUM_THREADS VIPS_CONCURRENCY

single_threaded() {
    case "$1" in
    imagemagick) MAGICK_THREAD_LIMIT=1 "${@:2}" ;;
    graphicsmagick) OMP_NUM_THREADS=1 "${@:2}" ;;
    vips) VIPS_CONCURRENCY=1 "${@:2}" ;;
    esac
}

run_imagemagick() {
    local job=$1 out=$2 input
    [ "$job" = text ] || "$imagemagick" "$logo" -channel A -evaluate multiply 0.5 +channel "$out/logo.miff"
    for input in "${inputs[@]}"; do
        local output="$out/${input##*/}"
        case "$job" in
        logo) "$imagemagick" "$input" "$out/logo.miff" -gravity southeast -composite "${magick_jpeg[@]}" "$output" ;;
        text)
            "$imagemagick" "$input" -font "$font_file" -pointsize 48 -fill 'rgba(255,255,255,0.5)' \
                -gravity southeast -annotate +0+0 "$text" "${magick_jpeg[@]}" "$output"
            ;;
        resize)
            "$imagemagick" "$input" "$out/logo.miff" -gravity southeast -composite \
                -filter Lanczos -resize "${resize_width}x" "${magick_jpeg[@]}" "$output"
            ;;
        esac
    done
    rm -f "$out/logo.miff"
}

# gm composite would resize the photo before stamping it, so the resize job stamps into a raw
# intermediate first and resizes that.
run_graphicsmagick() {
    local job=$1 out=$2 input
    local stamp=(composite -dissolve 50 -gravity SouthEast "$logo")
    for input in "${inputs[@]}"; do
        local output="$out/${input##*/}"
        case "$job" in
        logo) gm "${stamp[@]}" "$input" "${magick_jpeg[@]}" "$output" ;;
        text)
            gm convert "$input" -font "$font_file" -pointsize 48 -fill white \
                -draw "gravity SouthEast fill-opacity 0.5 text 0,0 '$text'" "${magick_jpeg[@]}" "$output"
            ;;
        resize)
            gm "${stamp[@]}" "$input" "$out/stamped.miff"
            gm convert "$out/stamped.miff" -filter Lanczos -resize "${resize_width}x" "${magick_jpeg[@]}" "$output"
            ;;
        esac
    done
    rm -f "$out/stamped.miff"
}

# The overlay, with its opacity halved, once per run: the logo, or the text rendered white.
make_vips_overlay() {
    local job=$1 out=$2
    if [ "$job" = text ]; then
        vips text "$out/text.v" "$text" --font "$font_family Bold 48" --dpi 72
        vips linear "$out/text.v" "$out/text-rgba.v" "0 0 0 0.5" "255 255 255 0" --uchar
        vips copy "$out/text-rgba.v" "$out/overlay.v" --interpretation srgb
        rm "$out/text.v" "$out/text-rgba.v"
    else
        vips linear "$logo" "$out/overlay.v" "1 1 1 0.5" "0 0 0 0" --uchar
    fi
}

# vips composite2 takes the overlay's place in pixels, so the photos' sizes are read first, in one go.
run_vips() {
    local job=$1 out=$2 index
    make_vips_overlay "$job" "$out"
    local overlay_width overlay_height widths heights scales
    overlay_width=$(vipsheader -f width "$out/overlay.v")
    overlay_height=$(vipsheader -f height "$out/overlay.v")
    mapfile -t widths < <(vipsheader -f width "${inputs[@]}")
    mapfile -t heights < <(vipsheader -f height "${inputs[@]}")
    mapfile -t scales < <(printf '%s\n' "${widths[@]}" | awk -v width="$resize_width" '{ printf "%.12f\n", width / $1 }')
    for index in "${!inputs[@]}"; do
        local input=${inputs[$index]}
        local place=(--x $((widths[index] - overlay_width)) --y $((heights[index] - overlay_height)))
        if [ "$job" = resize ]; then
            vips composite2 "$input" "$out/overlay.v" "$out/stamped.v" over "${place[@]}"
            vips resize "$out/stamped.v" "$out/${input##*/}$vips_jpeg" "${scales[index]}" --kernel lanczos3
        else
            vips composite2 "$input" "$out/overlay.v" "$out/${input##*/}$vips_jpeg" over "${place[@]}"
        fi
    done
    rm -f "$out/overlay.v" "$out/stamped.v"
}

milliseconds_now() {
    local nanoseconds
    nanoseconds=$(date +%s%N)
    echo $((nanoseconds / 1000000))
}

# Prints the milliseconds per photo of a whole run of the command, its process starts included.
time_per_photo() {
    local start end
    start=$(milliseconds_now)
    "$@"
    end=$(milliseconds_now)
    awk -v total=$((end - start)) -v count="$input_count" 'BEGIN { printf "%.1f\n", total / count }'
}

# Imprinta's figure is the Start of the run alone, as imprinta_bench measures it in its child.
run_imprinta() {
    local job=$1 out=$2 figures files wall_ms
    figures=$("$bench" --child "$job-jpeg" "$corpus" "$logo" "$out")
    read -r files _ wall_ms _ <<<"$figures"
    [ "$files" -eq "$input_count" ] || fail "Imprinta's $job run read $files of $input_count photos"
    awk -v total="$wall_ms" -v count="$files" 'BEGIN { printf "%.1f\n", total / count }'
}

run_floor() {
    local out=$1 figures
    figures=$("$floor" --passes 1 "$out" "${inputs[@]}")
    awk '{ for (field = 1; field < NF; ++field) if ($field == "ms_per_image") printf "%.1f\n", $(field + 1) }' \
        <<<"$figures"
}

# A tool that fails quietly must not look fast: each photo needs its JPEG among the outputs.
check_outputs() {
    local name=$1 out=$2 input magic
    for input in "${inputs[@]}"; do
        local output="$out/${input##*/}"
        [ -s "$output" ] || fail "$name wrote no $output"
        LC_ALL=C IFS= read -r -d '' -n 3 magic <"$output" || true
        [ "$magic" = $'\xff\xd8\xff' ] || fail "$name wrote $output, which is no JPEG"
    done
    local written=("$out"/*)
    [ ${#written[@]} -eq "$input_count" ] || fail "$name left ${#written[@]} files for $input_count photos"
}

# One run of one item ("floor", or TOOL-THREADS-JOB); prints its milliseconds per photo.
run_item() {
    local item=$1 out="$work/$1"
    mkdir "$out"
    local tool threads job
    IFS=- read -r tool threads job <<<"$item"
    case "$tool" in
    floor) run_floor "$out"; check_outputs "$item" "$out" ;;
    imprinta) run_imprinta "$job" "$out" ;;
    *)
        if [ "$threads" = 1 ]; then
            time_per_photo single_threaded "$tool" "run_$tool" "$job" "$out"
        else
            time_per_photo "run_$tool" "$job" "$out"
        fi
        check_outputs "$item" "$out"
        ;;
    esac
    rm -rf "$out"
}

# The table's rows below the floor: a tool and its threads, 1 or all (its default).
readonly rows=(imprinta-all imagemagick-1 imagemagick-all graphicsmagick-1 graphicsmagick-all vips-1 vips-all)
items=(floor)
for job in "${jobs[@]}"; do
    for row in "${rows[@]}"; do
        items+=("$row-$job")
    done
done
readonly items
declare -A results

run_rounds() {
    local round position
    for ((round = 0; round < rounds; ++round)); do
        local offset=$((round * ${#items[@]} / rounds))
        echo "round $((round + 1)) of $rounds" >&2
        for ((position = 0; position < ${#items[@]}; ++position)); do
            local item=${items[(offset + position) % ${#items[@]}]}
            run_item_name=$item
            run_log="$work/$item.log"
            results[$item]+="$(run_item "$item" 2>"$run_log") "
        done
    done
}

median() {
    tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ values[NR] = $1 }
        END { print NR % 2 ? values[(NR + 1) / 2] : (values[NR / 2] + values[NR / 2 + 1]) / 2 }'
}

cell() {
    local milliseconds floor_milliseconds=$2
    milliseconds=$(median "${results[$1]}")
    awk -v ms="$milliseconds" -v floor="$floor_milliseconds" 'BEGIN { printf "%.1f (%.2fx)", ms, ms / floor }'
}

package_version() {
    local version
    version=$(dpkg-query -W -f='${Version}' "$1" 2>/dev/null) || version='?'
    version=${version#*:}
    echo "${version%%[-+]*}"
}

print_versions() {
    echo "versions: Imprinta with Qt $(package_version libqt6core6), $("$imagemagick" -version | head -1 |
        cut -d' ' -f2-4), GraphicsMagick $(gm version | head -1 | cut -d' ' -f2), libvips $(vips --version |
        cut -d- -f2), libjpeg-turbo $(package_version libjpeg62-turbo)"
}

# Markdown, padded so that its columns line up as plain text too.
print_row() {
    printf '| %-36s | %-15s | %-15s | %-15s |\n' "$@"
}

print_table() {
    local cores=$1 load_before=$2 floor_ms
    floor_ms=$(median "${results[floor]}")
    echo "machine: $cores cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')," \
        "load average $load_before before, $(cut -d' ' -f1-3 /proc/loadavg) after"
    print_versions
    echo "$input_count photographs, $(awk -F'\t' 'NR > 1 { sum += $7 } END { printf "%.1f", sum }' \
        "$corpus/MANIFEST.tsv" 2>/dev/null || echo '?') megapixels; ms per photo, median of $rounds rounds" \
        "(ratio to the floor); outputs in $outputs_root"
    echo
    print_row tool logo-jpeg text-jpeg resize-jpeg
    print_row --- --- --- ---
    local floor_cell
    floor_cell=$(cell floor "$floor_ms")
    print_row "floor: libjpeg-turbo decode + encode" "$floor_cell" "$floor_cell" "$floor_cell"
    local row label
    for row in "${rows[@]}"; do
        case "$row" in
        imprinta-all) label=Imprinta ;;
        imagemagick-*) label=ImageMagick ;;
        graphicsmagick-*) label=GraphicsMagick ;;
        vips-*) label=libvips ;;
        esac
        case "$row" in
        imprinta-*) ;;
        *-1) label+=", 1 thread" ;;
        *) label+=", $cores threads" ;;
        esac
        local cells=()
        for job in "${jobs[@]}"; do
            cells+=("$(cell "$row-$job" "$floor_ms")")
        done
        print_row "$label" "${cells[@]}"
    done
    echo
    echo "Imprinta: the window's Start alone, as imprinta_bench --child times it. The others: the whole"
    echo "loop of one command per photo (two for GraphicsMagick's and libvips' resize), process starts"
    echo "included. The text is $font_family Bold at 48 pt; Imprinta sizes it by each photo's resolution,"
    echo "the others at 72 dpi. Resizes keep the aspect ratio at width $resize_width with a Lanczos filter;"
    echo "they encode fewer pixels than the floor, which decodes and encodes at full size, so may beat it."
}

check_requirements
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
run_rounds
print_table "$(nproc)" "$load_before"
