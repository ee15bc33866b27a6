#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks that what lands there is a desktop application
# that menus, software centres and icon themes accept: a valid launcher that starts the installed
# program, valid AppStream metadata about the same application, and icons that load; and that the
# command line comes with its manual page and a bash completion that completes its options.
#
# Usage: check-installed.sh CMAKE BUILD_DIR WORK_DIR BINDIR DATADIR
# BINDIR and DATADIR are the install folders relative to the prefix (CMAKE_INSTALL_BINDIR and
# CMAKE_INSTALL_DATADIR). WORK_DIR is emptied first and keeps the installed tree afterwards.
# Needs desktop-file-utils, appstream, librsvg2-bin (rsvg-convert), imagemagick, xvfb and xdotool.
set -euo pipefail

here=$(dirname "$(realpath "$0")")
cmake=$1
build=$2
work=$3
prefix="$work/prefix"
bindir="$prefix/$4"
datadir="$prefix/$5"
id=org.imprinta.Imprinta

fail() {
    echo "FAIL: $*" >&2
    declare -F x_session_report >/dev/null && x_session_report
    exit 1
}

for tool in desktop-file-validate appstreamcli rsvg-convert identify convert; do
    command -v "$tool" >/dev/null || fail "$tool is missing (packages desktop-file-utils, appstream, librsvg2-bin, imagemagick)"
done

rm -rf "$work"
mkdir -p "$work"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed: $(cat "$work/install.log")"

desktop="$datadir/applications/$id.desktop"
metainfo="$datadir/metainfo/$id.metainfo.xml"
icons="$datadir/icons/hicolor"
for file in "$desktop" "$metainfo" "$icons/scalable/apps/$id.svg"; do
    [ -f "$file" ] || fail "${file#"$prefix"/} was not installed"
done

# Hints count as failures too: a launcher that validates with remarks gets them from every distro.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
report=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) || fail "appstreamcli validate: $report"

# Each language that the sources are translated into is installed, and the launcher and the
# metadata speak it too: the launcher's name, comment and keywords, the metadata's summary and
# every paragraph and item of its description.
languages=$(cd "$here/../../translations" && ls imprinta_*.ts | sed 's/^imprinta_//; s/\.ts$//')
[ -n "$languages" ] || fail "the sources hold no translations"
description=$(sed -n '/<description>/,/<\/description>/{p;/<\/description>/q}' "$metainfo")
paragraphs=$(grep -c '<p>' <<<"$description")
items=$(grep -c '<li>' <<<"$description")
for language in $languages; do
    qm="$datadir/imprinta/translations/imprinta_$language.qm"
    [ -s "$qm" ] || fail "${qm#"$prefix"/} was not installed"
    for key in GenericName Comment Keywords; do
        grep -q "^$key\[$language\]=." "$desktop" || fail "the launcher has no $key[$language]"
    done
    grep -q "<summary xml:lang=\"$language\">" "$metainfo" || fail "the metadata has no summary in $language"
    [ "$(grep -c "<p xml:lang=\"$language\">" <<<"$description")" = "$paragraphs" ] ||
        fail "the metadata's description does not have all its $paragraphs paragraphs in $language"
    [ "$(grep -c "<li xml:lang=\"$language\">" <<<"$description")" = "$items" ] ||
        fail "the metadata's description does not have all its $items items in $language"
done

# Prints the value of KEY in the launcher's [Desktop Entry] group.
entry() {
    sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$1"'=//p}' "$desktop"
}

# File managers offer the launcher for the files and folders it names, and pass those chosen in
# place of %F, one argument each; from the menu %F gives nothing.
exec_line=$(entry Exec)
[ -n "$exec_line" ] || fail "the launcher has no Exec line"
[ "${exec_line#* }" = %F ] || fail "Exec=$exec_line does not pass the files and folders chosen as %F, and nothing else"
program=${exec_line%% *}
[[ "$program" != */* ]] || fail "Exec=$exec_line names a path; menus find the program on PATH"
[ -x "$bindir/$program" ] || fail "Exec=$exec_line names $program, which is not an installed program in ${bindir#"$prefix"/}"

[ "$(entry Icon)" = "$id" ] || fail "the launcher's icon is \"$(entry Icon)\", not $id"
[ "$(entry Name)" = Imprinta ] || fail "the launcher's name is \"$(entry Name)\", not Imprinta"

# The metadata must describe this launcher and this program.
grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch $id.desktop"
grep -q "<binary>$program</binary>" "$metainfo" || fail "the metadata does not provide the binary $program"
# The launcher and the metadata name the same image types, the phones' and the web's among them.
launcher_types=$(entry MimeType | tr ';' '\n' | sed '/^$/d' | sort)
metadata_types=$(sed -n 's|.*<mediatype>\(.*\)</mediatype>.*|\1|p' "$metainfo" | sort)
[ "$launcher_types" = "$metadata_types" ] ||
    fail "the launcher's MimeType ($launcher_types) and the metadata's media types ($metadata_types) differ"
for type in image/jpeg image/png image/tiff image/bmp image/x-portable-pixmap image/x-portable-graymap \
    image/x-xbitmap image/x-xpixmap image/webp image/heic image/avif inode/directory; do
    grep -qx "$type" <<<"$launcher_types" || fail "the launcher and the metadata do not name $type"
done

# The scalable icon renders to a picture with something in it, at a size other than its own.
rsvg-convert --width 96 --height 96 "$icons/scalable/apps/$id.svg" --output "$work/icon-96.png" ||
    fail "the scalable icon does not render"
[ "$(identify -format '%wx%h' "$work/icon-96.png")" = 96x96 ] || fail "the scalable icon rendered at the wrong size"
coverage=$(convert "$work/icon-96.png" -alpha extract -format '%[fx:int(100*mean)]' info:)
((coverage >= 30)) || fail "the scalable icon covers only $coverage% of its square"

# Every fixed-size icon is a PNG of the size its folder promises.
sizes=0
for png in "$icons"/*/apps/"$id".png; do
    [ -f "$png" ] || continue
    folder=$(basename "$(dirname "$(dirname "$png")")")
    [ "$(identify -format '%m %wx%h' "$png")" = "PNG $folder" ] ||
        fail "${png#"$prefix"/} is $(identify -format '%m %wx%h' "$png"), not a PNG of $folder"
    sizes=$((sizes + 1))
done
((sizes > 0)) || fail "no fixed-size icon was installed"

[ -x "$bindir/imprinta-cli" ] || fail "imprinta-cli was not installed in ${bindir#"$prefix"/}"
for page in imprinta imprinta-cli; do
    [ -f "$datadir/man/man1/$page.1.gz" ] || fail "the manual page $page.1.gz was not installed"
done
completion="$datadir/bash-completion/completions/imprinta-cli"
[ -f "$completion" ] || fail "${completion#"$prefix"/} was not installed"
# Prints what the completion offers for the words given, the last being the one completed.
complete_words() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _imprinta_cli; printf "%s\n" "${COMPREPLY[@]}"' \
        bash "$completion" imprinta-cli "$@"
}
[ "$(complete_words --keep)" = --keep-aspect ] || fail "the completion of --keep is \"$(complete_words --keep)\""
[ "$(complete_words --position lower-r)" = lower-right ] ||
    fail "the completion of --position lower-r is \"$(complete_words --position lower-r)\""
[ "$(complete_words --format .jp | tr '\n' ' ')" = ".jpg .jpeg " ] ||
    fail "the completion of --format .jp is \"$(complete_words --format .jp)\""

# The launcher's command, found on the PATH as a menu finds it, opens the main window.
source "$here/../e2e/xsession.sh"
trap stop_x_session EXIT
start_x_server "$work"
PATH="$bindir:$PATH" start_imprinta "$program" "$work"
window_named Imprinta >/dev/null
imprinta_running || fail "the launcher's command $exec_line did not keep running"
stop_imprinta

# Opened with a photo and a file that is gone by then, the installed program takes the paths: it
# tells of the one that is gone, over its window.
convert -size 60x40 xc:'#30a040' "$work/photo.png"
PATH="$bindir:$PATH" start_imprinta "$program" "$work" "" "$work/photo.png" "$work/gone.jpg"
window_named Imprinta >/dev/null
window_named Error >/dev/null
stop_imprinta

# The installed program finds its translations: in German, Start on an empty form says so in German.
PATH="$bindir:$PATH" start_imprinta "$program" "$work" de
window=$(window_named Imprinta)
press_start "$window"
window_named "Pfad fehlt" >/dev/null

echo "The installed launcher, metadata and $((sizes + 1)) icons are valid, and $exec_line starts ${bindir#"$prefix"/}/$program"
echo "The translations into $(xargs <<<"$languages") are installed, and the program speaks German with them"
