#!/usr/bin/env bash
# Times Imprinta, ImageMagick, GraphicsMagick and libvips doing the same three jobs on the same
# photographs, next to the floor: libjpeg-turbo alone decoding and encoding each photo (jpeg_floor),
# and, for the resize, the floor of a reduced decode: each photo decoded at 1/2, 1/4 or 1/8 of its
# size as Imprinta decodes it, and the result's pixels encoded.
# Two views: on all cores, each tool as a user would run it there (Imprinta's Start with its own
# threads, imprinta-cli as one process over all photos; the others one command per photo, nproc
# commands at a time, with xargs); and on one CPU (taskset), each tool one photo at a time on one
# thread. A third view times imprinta-cli and the all-core floor on the corpus ten times over.
# Beside Imprinta's resize job is libvips' vipsthumbnail (the resize alone, no mark) over all
# photos in one process, and on one CPU one process a photo, as imprinta-cli is then too. A last
# table gives the start-up: a one-photo run of a 16 x 16 JPEG, 20 runs in turn on one CPU.
#
#   bench/compare.sh [--rounds N] [--outputs DIR] [--cpu N] [--baseline BENCH] BUILD CORPUS LOGO
#
# BUILD is a build folder holding bench/imprinta_bench, bench/jpeg_floor and src/cli/imprinta-cli; outputs go to a fresh
# folder in DIR (default /dev/shm), removed at the end; the one-CPU view runs on CPU N (default 0).
# BENCH, another build's imprinta_bench (a copy kept from an older version, say), adds its rows
# beside Imprinta's, so that two versions are timed in the same rounds on the same machine.
# Every item runs once per round (3 rounds by default, about three minutes each on a busy 15-core
# machine), in an order that rotates from round to round, since a shared machine's speed drifts;
# each cell of the tables is the median over the rounds. tools/compare installs the tools, builds
# and runs this.
set -euo pipefail
shopt -s inherit_errexit

readonly text='© Imprinta 2024'
readonly font_family='Liberation Sans'
readonly font_file=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
readonly resize_width=1200
readonly jobs=(logo text resize)
# ImageMagick 6 under its own name: on some machines "convert" is GraphicsMagick or a wrapper.
readonly imagemagick=convert-im6.q16
# What the floor and Imprinta write: baseline, 4:2:0, quality 85, standard Huffman tables. Both
# Magicks optimize the tables by default, which costs them 40 to 60% more time on a large photo.
readonly magick_jpeg='-sampling-factor 2x2 -define jpeg:optimize-coding=false -quality 85'
# libvips' defaults at this quality are the same.
readonly vips_jpeg='[Q=85]'

usage() {
    echo "usage: bench/compare.sh [--rounds N] [--outputs DIR] [--cpu N] [--baseline BENCH] BUILD CORPUS LOGO" >&2
    exit 2
}

rounds=3
outputs_root=/dev/shm
cpu=0
baseline=""
while [ $# -gt 0 ]; do
    case "$1" in
    --rounds) [ $# -ge 2 ] || usage; rounds=$2; shift 2 ;;
    --outputs) [ $# -ge 2 ] || usage; outputs_root=$2; shift 2 ;;
    --cpu) [ $# -ge 2 ] || usage; cpu=$2; shift 2 ;;
    --baseline) [ $# -ge 2 ] || usage; baseline=$(realpath "$2"); shift 2 ;;
    -*) usage ;;
    *) break ;;
    esac
done
[ $# -eq 3 ] || usage
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || usage
[[ "$cpu" =~ ^[0-9]+$ ]] || usage
build=$(realpath "$1")
corpus=$(realpath "$2")
logo=$(realpath "$3")
readonly build corpus logo rounds cpu baseline
readonly bench="$build/bench/imprinta_bench"
readonly floor="$build/bench/jpeg_floor"
readonly cli="$build/src/cli/imprinta-cli"
readonly repeats=10
readonly startup_runs=20
startup="$(dirname "$(realpath "${BASH_SOURCE[0]}")")/startup.sh"
readonly startup
cores=$(nproc)
readonly cores

# The photos of the item at hand: the corpus, or for the ten-times view its copies.
inputs=("$corpus"/*.jpg)
input_count=${#inputs[@]}
readonly corpus_count=$input_count

work=$(mktemp -d "$outputs_root/imprinta-compare.XXXXXX")
readonly work
# The tools' messages of good runs (libvips' notes on EXIF fields, for one) would bury the tables,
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
    for program in "$bench" "$floor" "$cli"; do
        [ -x "$program" ] || fail "$program is missing; build it first (tools/compare does)"
    done
    [ -z "$baseline" ] || [ -x "$baseline" ] || fail "$baseline is no program"
    for program in "$imagemagick" gm vips vipsheader vipsthumbnail taskset /usr/bin/time; do
        command -v "$program" >/dev/null || fail "$program is missing; tools/install-deps compare installs it"
    done
    taskset -c "$cpu" true 2>/dev/null || fail "cannot run on CPU $cpu; choose another with --cpu"
    [ -f "$font_file" ] || fail "$font_file is missing; install fonts-liberation"
    [ -e "${inputs[0]}" ] || fail "no photographs in $corpus"
}

# The threads of the tools; their defaults apply when none of these is set.
unset MAGICK_THREAD_LIMIT OMP_NUM_THREADS VIPS_CONCURRENCY

# What each tool runs for one photo, as sh scripts: the photo is $1 (for libvips, $2 and $3 place
# the overlay and $4 is the resize's scale); the rest comes from the environment that run_peer sets.
# gm composite would resize the photo before stamping it, so GraphicsMagick's resize stamps into an
# intermediate first and resizes that, as libvips' does.
# shellcheck disable=SC2016 # sh expands them, for each photo.
declare -A photo_scripts=(
    [imagemagick-logo]='"$IMAGEMAGICK" "$1" "$OVERLAY" -gravity southeast -composite $MAGICK_JPEG "$OUT/${1##*/}"'
    [imagemagick-text]='"$IMAGEMAGICK" "$1" -font "$FONT" -pointsize 48 -fill "rgba(255,255,255,0.5)" \
        -gravity southeast -annotate +0+0 "$TEXT" $MAGICK_JPEG "$OUT/${1##*/}"'
    [imagemagick-resize]='"$IMAGEMAGICK" "$1" "$OVERLAY" -gravity southeast -composite \
        -filter Lanczos -resize "${WIDTH}x" $MAGICK_JPEG "$OUT/${1##*/}"'
    [graphicsmagick-logo]='gm composite -dissolve 50 -gravity SouthEast "$LOGO" "$1" $MAGICK_JPEG "$OUT/${1##*/}"'
    [graphicsmagick-text]='gm convert "$1" -font "$FONT" -pointsize 48 -fill white \
        -draw "gravity SouthEast fill-opacity 0.5 text 0,0 '"'"'$TEXT'"'"'" $MAGICK_JPEG "$OUT/${1##*/}"'
    [graphicsmagick-resize]='stamped="$OVERLAY.${1##*/}.miff"
        gm composite -dissolve 50 -gravity SouthEast "$LOGO" "$1" "$stamped"
        gm convert "$stamped" -filter Lanczos -resize "${WIDTH}x" $MAGICK_JPEG "$OUT/${1##*/}"
        rm "$stamped"'
    [vips-logo]='vips composite2 "$1" "$OVERLAY" "$OUT/${1##*/}$VIPS_JPEG" over --x "$2" --y "$3"'
    [vips-resize]='stamped="$OVERLAY.${1##*/}.v"
        vips composite2 "$1" "$OVERLAY" "$stamped" over --x "$2" --y "$3"
        vips resize "$stamped" "$OUT/${1##*/}$VIPS_JPEG" "$4" --kernel lanczos3
        rm "$stamped"'
)
photo_scripts[vips-text]=${photo_scripts[vips-logo]}
readonly photo_scripts

# The logo with its opacity halved, once per run, for ImageMagick.
make_imagemagick_overlay() {
    local job=$1 overlay=$2
    [ "$job" = text ] || "$imagemagick" "$logo" -channel A -evaluate multiply 0.5 +channel "$overlay"
}

# The overlay, with its opacity halved, once per run: the logo, or the text rendered white.
make_vips_overlay() {
    local job=$1 overlay=$2
    if [ "$job" = text ]; then
        vips text "$overlay.text.v" "$text" --font "$font_family Bold 48" --dpi 72
        vips linear "$overlay.text.v" "$overlay.rgba.v" "0 0 0 0.5" "255 255 255 0" --uchar
        vips copy "$overlay.rgba.v" "$overlay" --interpretation srgb
        rm "$overlay.text.v" "$overlay.rgba.v"
    else
        vips linear "$logo" "$overlay" "1 1 1 0.5" "0 0 0 0" --uchar
    fi
}

# The arguments of each photo's command, one a line. vips composite2 takes the overlay's place in
# pixels, so libvips' are the photo, the overlay's place and the resize's scale, from the photos'
# sizes read in one go.
photo_arguments() {
    local tool=$1 overlay=$2
    if [ "$tool" != vips ]; then
        printf '%s\n' "${inputs[@]}"
        return
    fi
    local overlay_width overlay_height
    overlay_width=$(vipsheader -f width "$overlay")
    overlay_height=$(vipsheader -f height "$overlay")
    paste -d ' ' <(printf '%s\n' "${inputs[@]}") <(vipsheader -f width "${inputs[@]}") \
        <(vipsheader -f height "${inputs[@]}") |
        awk -v ow="$overlay_width" -v oh="$overlay_height" -v width="$resize_width" \
            '{ printf "%s\n%d\n%d\n%.12f\n", $1, $2 - ow, $3 - oh, width / $2 }'
}

milliseconds_now() {
    local nanoseconds
    nanoseconds=$(date +%s%N)
    echo $((nanoseconds / 1000000))
}

# GNU time's peak resident size, in KiB, of the largest process of what it ran.
peak_mebibytes() {
    awk '{ printf "%.1f\n", $1 / 1024 }' "$1"
}

# One run of a peer: its overlay, then one command per photo, PARALLEL at a time. Prints the wall
# milliseconds of it all, process starts included, and the largest process's peak.
run_peer() {
    local tool=$1 job=$2 parallel=$3 out=$4 start end
    local overlay="$out.overlay.miff"
    local per_photo=1
    if [ "$tool" = vips ]; then
        overlay="$out.overlay.v"
        per_photo=4
    fi
    start=$(milliseconds_now)
    case "$tool" in
    imagemagick) make_imagemagick_overlay "$job" "$overlay" ;;
    vips) make_vips_overlay "$job" "$overlay" ;;
    esac
    photo_arguments "$tool" "$overlay" |
        IMAGEMAGICK=$imagemagick OVERLAY=$overlay LOGO=$logo FONT=$font_file TEXT=$text WIDTH=$resize_width \
            MAGICK_JPEG=$magick_jpeg VIPS_JPEG=$vips_jpeg OUT=$out \
            /usr/bin/time -f %M -o "$out.peak" xargs -d '\n' -P "$parallel" -n "$per_photo" \
            sh -ec "${photo_scripts[$tool-$job]}" sh
    end=$(milliseconds_now)
    echo "$((end - start)) $(peak_mebibytes "$out.peak") -"
    rm -f "$overlay" "$out.peak"
}

# The floor on one CPU is one process over all photos, timing itself; over all cores, one process
# per photo, nproc at a time, timed whole. Further arguments go to jpeg_floor.
run_floor() {
    local view=$1 out=$2 start end figures
    shift 2
    if [ "$view" = one ]; then
        figures=$(/usr/bin/time -f %M -o "$out.peak" "$floor" --passes 1 "$@" "$out" "${inputs[@]}")
        read -r _ _ _ _ _ end _ <<<"$figures"
        echo "$end $(peak_mebibytes "$out.peak") -"
    else
        start=$(milliseconds_now)
        printf '%s\n' "${inputs[@]}" |
            /usr/bin/time -f %M -o "$out.peak" xargs -d '\n' -P "$cores" -n 1 "$floor" --passes 1 "$@" "$out" >/dev/null
        end=$(milliseconds_now)
        echo "$((end - start)) $(peak_mebibytes "$out.peak") -"
    fi
    rm -f "$out.peak"
}

# The corpus ten times over, as copies of distinct names: imprinta-cli stamps a file named twice once.
make_repeated_corpus() {
    local round input
    mkdir "$work/repeated"
    for ((round = 0; round < repeats; ++round)); do
        for input in "${inputs[@]}"; do
            cp "$input" "$work/repeated/r$round-${input##*/}"
        done
    done
}

# imprinta-cli's options for a job that writes into OUT, in the array cli_options; the resize's
# to WIDTH if given.
set_cli_options() {
    local job=$1 out=$2 width=${3:-$resize_width}
    cli_options=(-q -d "$out" --format .jpg --quality 85 --opacity 50 --position lower-right)
    case "$job" in
    logo) cli_options+=(--logo "$logo") ;;
    text) cli_options+=(--text "$text" --font "$font_family" --size 48 --bold --color white) ;;
    resize) cli_options+=(--logo "$logo" --width "$width" --keep-aspect) ;;
    esac
}

# imprinta-cli as one process over all the photos, with its own threads, timed whole; with
# "each", one process a photo, one after another, as a script that calls it for each photo would.
run_cli() {
    local job=$1 out=$2 each=${3:-} start end cli_options
    set_cli_options "$job" "$out"
    start=$(milliseconds_now)
    if [ -z "$each" ]; then
        /usr/bin/time -f %M -o "$out.peak" "$cli" "${cli_options[@]}" "${inputs[@]}"
    else
        printf '%s\n' "${inputs[@]}" |
            /usr/bin/time -f %M -o "$out.peak" xargs -d '\n' -n 1 "$cli" "${cli_options[@]}"
    fi
    end=$(milliseconds_now)
    echo "$((end - start)) $(peak_mebibytes "$out.peak") -"
    rm -f "$out.peak"
}

# libvips' vipsthumbnail resizing to the width, with no mark: all the photos in one process, or
# with "each" one process a photo, one after another.
run_thumbnail() {
    local out=$1 each=${2:-} start end
    local options=(-s "${resize_width}x" -o "$out/%s.jpg$vips_jpeg")
    start=$(milliseconds_now)
    if [ -z "$each" ]; then
        /usr/bin/time -f %M -o "$out.peak" vipsthumbnail "${options[@]}" "${inputs[@]}"
    else
        printf '%s\n' "${inputs[@]}" |
            /usr/bin/time -f %M -o "$out.peak" xargs -d '\n' -n 1 vipsthumbnail "${options[@]}"
    fi
    end=$(milliseconds_now)
    echo "$((end - start)) $(peak_mebibytes "$out.peak") -"
    rm -f "$out.peak"
}

# The start-up: a photo of 16 x 16 pixels through the job (vipsthumbnail's resize alone), its
# resize to half its width, run startup_runs times one after another; prints the median
# milliseconds of a run.
run_startup() {
    local tool=$1 job=$2 cli_options
    set_cli_options "$job" "{out}" 8
    case "$tool" in
    cli) "$startup" --runs "$startup_runs" "$cli" "${cli_options[@]}" "$small_photo" ;;
    thumbnail) "$startup" --runs "$startup_runs" vipsthumbnail -s 8x -o "{out}/%s.jpg$vips_jpeg" "$small_photo" ;;
    esac | awk '{ print $1, "-", "-" }'
}

# Imprinta's figures are the Start of the run alone, its peak and the longest stall of its event
# loop, as imprinta_bench measures them in its child.
run_imprinta() {
    local program=$1 job=$2 out=$3 figures files wall_ms peak stall
    figures=$("$program" --child "$job-jpeg" "$corpus" "$logo" "$out")
    read -r files _ wall_ms _ _ _ peak _ stall _ <<<"$figures"
    [ "$files" -eq "$input_count" ] || fail "Imprinta's $job run read $files of $input_count photos"
    echo "$wall_ms $peak ${stall:--}"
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

# One run of one item, VIEW-ROW[-JOB] with VIEW "all" (all cores), "one" (one CPU, one thread) or
# "ten" (all cores, the corpus ten times over) and ROW a tool, or TOOL_1 for one thread per process on all cores; prints its wall milliseconds,
# its peak in MiB and Imprinta's stall ("-" for the others). It runs in a subshell of its own, so
# pinning it pins everything it starts.
run_item() {
    local item=$1 out="$work/$1"
    mkdir "$out"
    local view row job
    IFS=- read -r view row job <<<"$item"
    local tool=${row%_1} parallel=$cores
    if [ "$view" = ten ]; then
        inputs=("$work"/repeated/*.jpg)
        input_count=${#inputs[@]}
    fi
    if [ "$view" = one ] || [ "$view" = start ]; then
        taskset -c -p "$cpu" "$BASHPID" >/dev/null
        parallel=1
    fi
    if [ "$view" = one ] || [ "$view" = start ] || [ "$row" != "$tool" ]; then
        export MAGICK_THREAD_LIMIT=1 OMP_NUM_THREADS=1 VIPS_CONCURRENCY=1
    fi
    case "$tool" in
    floor) run_floor "$view" "$out"; check_outputs "$item" "$out" ;;
    reducedfloor) run_floor "$view" "$out" --width "$resize_width"; check_outputs "$item" "$out" ;;
    imprinta) run_imprinta "$bench" "$job" "$out" ;;
    baseline) run_imprinta "$baseline" "$job" "$out" ;;
    cli) run_cli "$job" "$out"; check_outputs "$item" "$out" ;;
    clieach) run_cli "$job" "$out" each; check_outputs "$item" "$out" ;;
    thumbnail) run_thumbnail "$out"; check_outputs "$item" "$out" ;;
    thumbeach) run_thumbnail "$out" each; check_outputs "$item" "$out" ;;
    startcli) run_startup cli "$job" ;;
    startthumb) run_startup thumbnail "$job" ;;
    *) run_peer "$tool" "$job" "$parallel" "$out"; check_outputs "$item" "$out" ;;
    esac
    rm -rf "$out"
}

readonly views=(all one)
readonly ten_rows=(cli)
# The rows below each view's floor. On all cores, a user would run the others with their default
# threads, but nproc processes of nproc threads each crowd the machine, so they run with one
# thread per process too.
imprinta_rows=(imprinta)
[ -n "$baseline" ] && imprinta_rows+=(baseline)
imprinta_rows+=(cli)
readonly all_rows=("${imprinta_rows[@]}" imagemagick imagemagick_1 graphicsmagick graphicsmagick_1 vips vips_1
    thumbnail)
readonly one_rows=("${imprinta_rows[@]}" clieach imagemagick graphicsmagick vips thumbnail thumbeach)
readonly start_rows=(startcli startthumb)
# vipsthumbnail only resizes.
readonly resize_only_rows=" thumbnail thumbeach startthumb "
items=(all-floor one-floor ten-floor all-reducedfloor one-reducedfloor start-startthumb-resize)
for job in "${jobs[@]}"; do
    items+=("start-startcli-$job")
    items+=("ten-cli-$job")
    for row in "${all_rows[@]}"; do
        [ "$job" = resize ] || [[ "$resize_only_rows" != *" $row "* ]] && items+=("all-$row-$job")
    done
    for row in "${one_rows[@]}"; do
        [ "$job" = resize ] || [[ "$resize_only_rows" != *" $row "* ]] && items+=("one-$row-$job")
    done
done
readonly items
declare -A times peaks stalls

run_rounds() {
    local round position figures
    for ((round = 0; round < rounds; ++round)); do
        local offset=$((round * ${#items[@]} / rounds))
        echo "round $((round + 1)) of $rounds" >&2
        for ((position = 0; position < ${#items[@]}; ++position)); do
            local item=${items[(offset + position) % ${#items[@]}]}
            run_item_name=$item
            run_log="$work/$item.log"
            figures=$(run_item "$item" 2>"$run_log")
            local milliseconds peak stall
            read -r milliseconds peak stall <<<"$figures"
            times[$item]+="$milliseconds "
            peaks[$item]+="$peak "
            stalls[$item]+="$stall "
        done
    done
}

median() {
    tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ values[NR] = $1 }
        END { print NR % 2 ? values[(NR + 1) / 2] : (values[NR / 2] + values[NR / 2 + 1]) / 2 }'
}

# The all-core view in wall seconds, the one-CPU view in milliseconds per photo; each with its
# ratio to the floor of its view.
time_cell() {
    local view=$1 item=$2 value floor_value
    value=$(median "${times[$item]}")
    floor_value=$(median "${times[$view-floor]}")
    if [ "$view" != one ]; then
        awk -v ms="$value" -v floor="$floor_value" 'BEGIN { printf "%.2f (%.2fx)", ms / 1000, ms / floor }'
    else
        awk -v ms="$value" -v floor="$floor_value" -v count="$input_count" \
            'BEGIN { printf "%.1f (%.2fx)", ms / count, ms / floor }'
    fi
}

# The start-up's milliseconds a run, as they are.
start_cell() {
    local view=$1 item=$2
    awk -v ms="$(median "${times[$item]}")" 'BEGIN { printf "%.1f", ms }'
}

peak_cell() {
    local view=$1 item=$2
    awk -v peak="$(median "${peaks[$item]}")" 'BEGIN { printf "%.0f", peak }'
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
    printf '| %-42s | %-15s | %-15s | %-15s |\n' "$@"
}

row_label() {
    local view=$1 row=$2 label
    case "${row%_1}" in
    floor) label="floor: libjpeg-turbo decode + encode" ;;
    imprinta) label=Imprinta ;;
    baseline) label="Imprinta --baseline" ;;
    cli) label="imprinta-cli, whole process" ;;
    clieach) label="imprinta-cli, one process a photo" ;;
    thumbnail) label="vipsthumbnail, one process" ;;
    thumbeach) label="vipsthumbnail, one process a photo" ;;
    startcli) label="imprinta-cli" ;;
    startthumb) label="vipsthumbnail (resize alone)" ;;
    imagemagick) label=ImageMagick ;;
    graphicsmagick) label=GraphicsMagick ;;
    vips) label=libvips ;;
    esac
    case "$view-$row" in
    all-floor | ten-floor) label="floor: libjpeg-turbo, $cores processes at once" ;;
    one-floor) label="floor: libjpeg-turbo, one process" ;;
    all-imprinta | all-baseline | all-cli | all-thumbnail | ten-cli) label+=", default threads" ;;
    all-*_1) label+=", 1 thread each" ;;
    all-*) label+=", default threads each" ;;
    esac
    echo "$label"
}

# One table of a view, of its times or of its peaks (CELL is time_cell or peak_cell).
print_table() {
    local view=$1 cell=$2 title=$3 row
    local -n rows="${view}_rows"
    echo "$title"
    echo
    print_row tool logo-jpeg text-jpeg resize-jpeg
    print_row --- --- --- ---
    if [ "$view" != start ]; then
        local floor_cell
        floor_cell=$("$cell" "$view" "$view-floor")
        print_row "$(row_label "$view" floor)" "$floor_cell" "$floor_cell" "$floor_cell"
        [ "$view" = ten ] || print_row "floor of a reduced decode" - - "$("$cell" "$view" "$view-reducedfloor")"
    fi
    for row in "${rows[@]}"; do
        local cells=()
        for job in "${jobs[@]}"; do
            if [ -n "${times[$view-$row-$job]:-}" ]; then
                cells+=("$("$cell" "$view" "$view-$row-$job")")
            else
                cells+=(-)
            fi
        done
        print_row "$(row_label "$view" "$row")" "${cells[@]}"
    done
    echo
}

# The longest time the window's event loop did not turn during Start, per view and job.
print_stalls() {
    local view job
    echo -n "Imprinta's longest event-loop stall during Start, ms:"
    for view in "${views[@]}"; do
        [ "$view" = all ] && echo -n " all cores" || echo -n "; one CPU"
        for job in "${jobs[@]}"; do
            echo -n " $job-jpeg $(median "${stalls[$view-imprinta-$job]//-/}" | awk '{ printf "%.1f", $1 }')"
        done
    done
    echo
}

# Imprinta's resize job against vipsthumbnail's resize alone, on one CPU: the ratios of the medians.
print_thumbnail_ratios() {
    local pair label
    echo -n "resize-jpeg on one CPU, time against vipsthumbnail's:"
    for pair in "imprinta thumbnail Imprinta's Start" "cli thumbnail imprinta-cli, one process" \
        "clieach thumbeach imprinta-cli, one process a photo"; do
        read -r ours theirs label <<<"$pair"
        echo -n " $label $(awk -v ours="$(median "${times[one-$ours-resize]}")" \
            -v theirs="$(median "${times[one-$theirs-resize]}")" 'BEGIN { printf "%.2f", ours / theirs }');"
    done
    echo
}

print_tables() {
    local load_before=$1
    echo "machine: $cores cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')," \
        "load average $load_before before, $(cut -d' ' -f1-3 /proc/loadavg) after"
    print_versions
    echo "$input_count photographs, $(awk -F'\t' 'NR > 1 { sum += $7 } END { printf "%.1f", sum }' \
        "$corpus/MANIFEST.tsv" 2>/dev/null || echo '?') megapixels; median of $rounds rounds; outputs in $outputs_root"
    echo
    print_table all time_cell "All $cores cores: wall seconds of the run (ratio to the floor of all cores)"
    print_table one time_cell "One CPU (taskset -c $cpu), one thread: ms per photo (ratio to the floor of one CPU)"
    print_table ten time_cell "All $cores cores, the corpus $repeats times over ($((corpus_count * repeats)) photographs): wall seconds (ratio to the floor)"
    print_table start start_cell "One CPU (taskset -c $cpu): a one-photo run of a 16 x 16 JPEG, ms (median of $startup_runs runs in turn)"
    print_table all peak_cell "All $cores cores: peak resident MiB"
    print_table one peak_cell "One CPU: peak resident MiB"
    print_stalls
    print_thumbnail_ratios
    echo
    echo "Imprinta: the window's Start alone, as imprinta_bench --child times it; its peak is the whole"
    echo "process's. imprinta-cli: one whole process over all photos, its start included, as the floor."
    echo "The others: the whole run of one command per photo (two for GraphicsMagick's and"
    echo "libvips' resize) through xargs, process starts included, $cores at a time on all cores and one"
    echo "at a time on one CPU; their peak is the largest single process's (GNU time's %M), not the sum"
    echo "of those running at once. The text is $font_family Bold at 48 pt; Imprinta sizes it by each"
    echo "photo's resolution, the others at 72 dpi. Resizes keep the aspect ratio at width $resize_width with a"
    echo "Lanczos filter; they encode fewer pixels than the floor, which decodes and encodes at full size,"
    echo "so may beat it. The floor of a reduced decode decodes each photo resized to at most half its size"
    echo "at 1/2, 1/4 or 1/8 of it, the smallest that covers the result, and encodes the result's pixels:"
    echo "the least a resize that decodes reduced can cost. vipsthumbnail resizes alone, with no mark,"
    echo "decoding each photo reduced as far as it stays as large as the result; imprinta-cli and"
    echo "vipsthumbnail one process a photo run one after another. The start-up runs each tool $startup_runs"
    echo "times on a 16 x 16 JPEG (the resize to width 8) and takes the median run, process start and"
    echo "exit included."
}

check_requirements
make_repeated_corpus
readonly small_photo="$work/small.jpg"
"$imagemagick" -size 16x16 -seed 1 plasma:fractal -quality 90 "$small_photo"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
run_rounds
print_tables "$load_before"
