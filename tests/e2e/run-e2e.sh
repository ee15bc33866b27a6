#!/usr/bin/env bash
# One whole run of Imprinta in a real window, driven from the keyboard the way a person would:
# pick the source folder, the destination folder and the logo through the file dialogs, press
# Start, confirm the completion box and quit from the File menu. Then the stamped files are checked
# pixel by pixel, and so is the window's built-in icon. One photo has more pixels than Qt reads by
# default, so it loads only because the program itself raises that limit. A second start then
# finds the form as the first one left it and runs again at once.
#
# Usage: run-e2e.sh IMPRINTA WORK_DIR
# WORK_DIR is emptied first and kept afterwards, so the screenshot of the main window
# (main-window.png), the outputs and the program's log can be looked at after a failure.
# Needs Xvfb (xvfb), xdotool, xprop (x11-utils) and ImageMagick (imagemagick).
set -euo pipefail

here=$(dirname "$(realpath "$0")")
imprinta=$(realpath "$1")
built_in_icon="$here/../../data/icons/hicolor/256x256/apps/org.imprinta.Imprinta.png"
work=$2

rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        import -window root "$work/failure.png" 2>/dev/null &&
            echo "The screen at the failure: $work/failure.png" >&2
        echo "Windows on the screen:" >&2
        for window in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
            echo "  $(xdotool getwindowname "$window" 2>/dev/null)" >&2
        done
    fi
    declare -F x_session_report >/dev/null && x_session_report
    exit 1
}

source "$here/xsession.sh"
trap stop_x_session EXIT

# Prints the colour of the pixel at ($2, $3) of image $1 as "red green blue", 0 to 255.
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

# Colours agree within 4 a channel: a JPEG decodes a shade differently here and in Qt.
near() {
    local want got
    read -r -a want <<<"$1"
    read -r -a got <<<"$2"
    for channel in 0 1 2; do
        ((got[channel] - want[channel] <= 4 && want[channel] - got[channel] <= 4)) || return 1
    done
}

# With no window manager nobody gives the keyboard back to the main window when a dialog closes;
# Qt then restores the focus to the control that had it.
focus() {
    xdotool windowfocus --sync "$1"
}

# Answers one of Qt's file dialogs by typing the full path into its name field. The path must be
# one that the field's completer has nothing to offer for: the completer lists what the dialog's
# file system model has loaded so far, and when the rest arrives after the dialog has closed, its
# list pops up anyway and swallows the next key meant for the main window.
answer_file_dialog() {
    local dialog
    dialog=$(window_named "$1")
    focus "$dialog"
    xdotool type --delay 10 "$2"
    xdotool key Return
    wait_until_closed "$1"
}

for tool in Xvfb xdotool xprop convert import identify; do
    command -v "$tool" >/dev/null || fail "$tool is missing (packages xvfb, xdotool, x11-utils, imagemagick)"
done

# Fixtures: three true-colour images and a palette one in formats the folder listing takes, one
# file it must leave out, and a logo whose left half is opaque red and whose right half is
# transparent.
photos="$work/photos"
stamped="$work/stamped"
mkdir -p "$photos" "$stamped"
convert -size 240x160 gradient:'#f08040-#2060c0' "$photos/sunset.jpg"
convert -size 150x200 gradient:'#30a040-#a0d0f0' -rotate 90 PNG24:"$photos/harbour.png"
convert -size 180x120 gradient:'#ffffff-#b0b0c0' -type TrueColor "$photos/snow.bmp"
convert -size 200x150 xc:'#30a040' -fill '#f0e070' -draw 'rectangle 30,0 199,149' PNG8:"$photos/map.png"
# 36 megapixels: at 4 bytes a pixel beyond Qt's default allocation limit of 128 MB. Of one colour,
# so it stays small on disk and quick to write.
large_size=8000x4500
convert -size "$large_size" xc:'#4080c0' -quality 90 "$photos/panorama.jpg"
echo "not a picture" >"$photos/notes.txt"
convert -size 40x30 xc:none -fill '#ff0000' -draw 'rectangle 0,0 19,29' PNG32:"$work/logo.png"
(cd "$photos" && md5sum -- *) >"$work/photos.md5"

start_x_server "$work"
start_imprinta "$imprinta" "$work"

main_window=$(window_named Imprinta)
screenshot "$main_window" "$work/main-window.png"

# Without an installed icon the window shows the one built into the program. The window manager
# gets it as width, height and then ARGB pixels row by row.
icon_property=$(xprop -id "$main_window" -notype 32c _NET_WM_ICON)
[[ "$icon_property" == *=* ]] || fail "the window has no icon"
read -r -a window_icon <<<"$(sed 's/^[^=]*= *//; s/,//g' <<<"$icon_property")"
[ "${window_icon[0]:-} ${window_icon[1]:-}" = "256 256" ] ||
    fail "the window's icon is not the built-in 256x256 one: ${window_icon[*]:0:2}"
for point in "128 128" "60 100" "220 188"; do
    read -r x y <<<"$point"
    shown=$(printf '%d %d %d' $((window_icon[2 + y * 256 + x] >> 16 & 255)) \
        $((window_icon[2 + y * 256 + x] >> 8 & 255)) $((window_icon[2 + y * 256 + x] & 255)))
    near "$(pixel "$built_in_icon" "$x" "$y")" "$shown" ||
        fail "the window's icon at ($x, $y) is ($shown), not the built-in icon's ($(pixel "$built_in_icon" "$x" "$y"))"
done

# The keyboard focus starts in the source field and moves through the controls in the order in
# which the form creates them; of a group of radio buttons only the checked one takes the focus,
# and disabled controls take none.
focus "$main_window"
xdotool key Tab space # source field -> its Select
# A folder typed with a trailing slash completes to its subfolders, and these have none.
answer_file_dialog "Open Source Directory" "$photos/"
focus "$main_window"
xdotool key Tab Tab Tab space # -> Include sub-folders -> destination field -> its Select
answer_file_dialog "Open Destination Directory" "$stamped/"
focus "$main_window"
# -> Resize, Upper Left, margin, opacity slider, opacity box, mark size, Use Image, logo field, the
# logo's Select (the mark size's percentage is disabled at the logo's own size)
xdotool key Tab Tab Tab Tab Tab Tab Tab Tab Tab space
# The completer never matches a "." component; the dialog hands the path on cleaned.
answer_file_dialog "Select File" "$work/./logo.png"
focus "$main_window"
# -> angle -> Repeat across the photo -> Outline -> Shadow -> Automatic colour -> output format,
# from .jpeg to .png -> quality -> Start
xdotool key Tab Tab Tab Tab Tab Tab Down Tab Tab space

# A photo that cannot be read shows an error box before the completion box.
success=$(window_named "(Success|Error)")
[ "$(xdotool getwindowname "$success")" = Success ] || fail "the run showed an error box"
focus "$success"
xdotool key Return
wait_until_closed Success

quit_from_menu "$main_window"

expected="harbour.png map.png panorama.png snow.png sunset.png"
written=$(cd "$stamped" && ls | sort | xargs)
[ "$written" = "$expected" ] || fail "the destination holds \"$written\", not \"$expected\""

# The logo sits exactly in the upper left corner at full opacity: red where it is opaque, the
# picture itself where it is transparent and everywhere around it.
check_output() {
    local source="$photos/$1" output="$stamped/${1%.*}.png" x y got
    [ "$(identify -format '%m %wx%h' "$output")" = "PNG $(identify -format '%wx%h' "$source")" ] ||
        fail "${output##*/} is $(identify -format '%m %wx%h' "$output"), not a PNG of the source's size"
    for point in "0 0" "19 0" "10 15" "0 29" "19 29"; do
        read -r x y <<<"$point"
        got=$(pixel "$output" "$x" "$y")
        near "255 0 0" "$got" || fail "${output##*/} at ($x, $y) is ($got), not the logo's red"
    done
    for point in "20 0" "39 29" "40 0" "0 30" "150 100"; do
        read -r x y <<<"$point"
        got=$(pixel "$output" "$x" "$y")
        near "$(pixel "$source" "$x" "$y")" "$got" ||
            fail "${output##*/} at ($x, $y) is ($got), not the picture's ($(pixel "$source" "$x" "$y"))"
    done
}
check_output sunset.jpg
check_output harbour.png
check_output snow.bmp
check_output map.png

# The large photo's output, decoded whole once: its size, the logo's red and the photo's blue.
large="$stamped/panorama.png"
[ "$(identify -ping -format '%m %wx%h' "$large")" = "PNG $large_size" ] ||
    fail "panorama.png is $(identify -ping -format '%m %wx%h' "$large"), not a PNG of $large_size"
large_pixels=$(convert "$large" -format \
    "%[fx:int(255*p{10,10}.r+0.5)] %[fx:int(255*p{10,10}.g+0.5)] %[fx:int(255*p{10,10}.b+0.5)]\
 %[fx:int(255*p{7000,4000}.r+0.5)] %[fx:int(255*p{7000,4000}.g+0.5)] %[fx:int(255*p{7000,4000}.b+0.5)]" info:) ||
    fail "panorama.png does not decode"
read -r -a large_pixel <<<"$large_pixels"
near "255 0 0" "${large_pixel[*]:0:3}" ||
    fail "panorama.png at (10, 10) is (${large_pixel[*]:0:3}), not the logo's red"
near "64 128 192" "${large_pixel[*]:3:3}" ||
    fail "panorama.png at (7000, 4000) is (${large_pixel[*]:3:3}), not the photo's blue"

(cd "$photos" && md5sum --quiet -c "$work/photos.md5") || fail "the source images were changed"

# confirm_success_and_quit WINDOW: closes the completion box of a run, then quits.
confirm_success_and_quit() {
    local success
    success=$(window_named Success)
    focus "$success"
    xdotool key Return
    wait_until_closed Success
    quit_from_menu "$1"
}

# check_written "NAMES" WHEN: the destination holds exactly these files.
check_written() {
    local written
    written=$(cd "$stamped" && ls | sort | xargs)
    [ "$written" = "$1" ] || fail "$2 the destination holds \"$written\", not \"$1\""
}

# A second start comes back with the form that the first one left: the folders, the logo and the
# output format. The source folder is listed anew, so a photo added since is stamped too, and
# Start can be pressed straight away.
settings_file="$work/config/Imprinta/Imprinta.conf"
[ -f "$settings_file" ] || fail "the first start left no settings in $settings_file"
for line in "sourceFolder=$photos" "destinationFolder=$stamped" "logoFile=$work/logo.png" \
    "outputExtension=.png"; do
    grep -qxF -- "$line" "$settings_file" || fail "$settings_file lacks \"$line\": $(cat "$settings_file")"
done
rm -- "$stamped"/*
convert -size 160x120 gradient:'#4080c0-#c0e0f0' "$photos/later.png"
start_imprinta "$imprinta" "$work"
main_window=$(window_named Imprinta)
press_start "$main_window"
confirm_success_and_quit "$main_window"
check_written "harbour.png later.png map.png panorama.png snow.png sunset.png" "after the second start"
check_output sunset.jpg
check_output later.png

# Started as a file manager's Open With starts it, with two photos of the folder and a file that is
# gone by then: the window tells of that one once, and Start stamps the two photos alone. The
# settings keep the folder as the source for the next start.
rm -- "$stamped"/*
start_imprinta "$imprinta" "$work" "" "$photos/snow.bmp" "$work/gone.jpg" "$photos/sunset.jpg"
main_window=$(window_named Imprinta)
error=$(window_named Error)
focus "$error"
xdotool key Return
wait_until_closed Error
sleep 1
[ -z "$(xdotool search --onlyvisible --all --pid "$app_pid" --name '^Error$' 2>/dev/null)" ] ||
    fail "the path that is gone was told more than once"
# The source field and the sub-folders' box give way to the count of the photos chosen, so the
# keyboard focus starts at the source's Select, two stops nearer to Start.
focus "$main_window"
xdotool key Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
confirm_success_and_quit "$main_window"
check_written "snow.png sunset.png" "with two photos chosen"
check_output snow.bmp
check_output sunset.jpg
grep -qxF -- "sourceFolder=$photos" "$settings_file" ||
    fail "after photos were chosen the settings do not keep the folder: $(cat "$settings_file")"

echo "A whole run through the window stamped all five images, a second start came back with the form,"
echo "and a third one, given two photos, stamped those alone;"
echo "screenshot: $work/main-window.png"
