#!/usr/bin/env bash
# Makes the Debian package from a build tree and checks it as apt and a user would meet it: lintian
# finds no error in it, its fields and files are those of Imprinta, and the program unpacked from
# it starts with the system's Qt and opens its window on Xvfb, then quits cleanly; its imprinta-cli
# stamps an image with no display at all.
#
# Usage: check-package.sh CPACK BUILD_DIR WORK_DIR VERSION
# WORK_DIR is emptied first and keeps the package, lintian's report, the unpacked tree and the
# program's log afterwards.
# Needs dpkg-dev, file, lintian, xvfb and xdotool.
set -euo pipefail

here=$(dirname "$(realpath "$0")")
cpack=$1
build=$2
work=$3
version=$4
id=org.imprinta.Imprinta

rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
root="$work/root"

fail() {
    echo "FAIL: $*" >&2
    declare -F x_session_report >/dev/null && x_session_report
    exit 1
}

for tool in dpkg-deb dpkg-shlibdeps file lintian Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is missing (packages dpkg-dev, file, lintian, xvfb, xdotool)"
done

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
deb="$work/cpack/imprinta_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "cpack did not make $(basename "$deb"), but: $(cd "$work/cpack" && ls -- *.deb 2>/dev/null)"

# The report is shown whatever it holds, so that warnings are seen in the test's output.
status=0
lintian --info "$deb" >"$work/lintian.txt" 2>"$work/lintian.err" || status=$?
echo "lintian on $(basename "$deb"):"
if [ -s "$work/lintian.txt" ]; then cat "$work/lintian.txt"; else echo "no errors, no warnings"; fi
grep -q '^E: ' "$work/lintian.txt" && fail "lintian reports errors"
((status == 0)) || fail "lintian exited with status $status: $(cat "$work/lintian.err")"

field() {
    dpkg-deb --field "$deb" "$1"
}
[ "$(field Package)" = imprinta ] || fail "the package is called \"$(field Package)\", not imprinta"
[ "$(field Version)" = "$version" ] || fail "the package's version is \"$(field Version)\", not $version"
[ "$(field Section)" = graphics ] || fail "the package's section is \"$(field Section)\", not graphics"
[ -z "$(field Homepage)" ] || fail "the package names a homepage, $(field Homepage), which does not exist"
depends=$(field Depends)
# The first six come from the libraries the binary links; the plug-in is loaded at run time.
for package in libqt6widgets6 libjpeg62-turbo libexiv2-27 libheif1 libswscale6 libavutil57 qt6-image-formats-plugins; do
    sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends" | grep -qx "$package" ||
        fail "the package does not depend on $package: Depends: $depends"
done

[ "$(field Recommends)" = qt6-translations-l10n ] ||
    fail "the package recommends \"$(field Recommends)\", not qt6-translations-l10n (Qt's own texts translated)"

dpkg-deb -x "$deb" "$root"
[ "$(ls "$root")" = usr ] || fail "the package installs outside /usr: $(ls "$root")"
for file in bin/imprinta bin/imprinta-cli share/man/man1/imprinta-cli.1.gz \
    share/bash-completion/completions/imprinta-cli share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/256x256/apps/$id.png \
    share/man/man1/imprinta.1.gz share/doc/imprinta/copyright share/doc/imprinta/changelog.gz; do
    [ -f "$root/usr/$file" ] || fail "the package does not hold /usr/$file"
done
for ts in "$here"/../../translations/imprinta_*.ts; do
    qm=$(basename "${ts%.ts}.qm")
    [ -f "$root/usr/share/imprinta/translations/$qm" ] || fail "the package does not hold /usr/share/imprinta/translations/$qm"
done
zcat "$root/usr/share/doc/imprinta/changelog.gz" | head -n 1 | grep -q "^imprinta ($version) " ||
    fail "the changelog's latest entry is not for $version: $(zcat "$root/usr/share/doc/imprinta/changelog.gz" | head -n 1)"
# The copyright file's licence, its paragraphs unfolded, is LICENSE's text after the copyright line.
diff <(sed '1,/^License: /d; s/^ //; s/^\.$//' "$root/usr/share/doc/imprinta/copyright") \
    <(sed '1,/^Copyright /d' "$here/../../LICENSE" | sed '1{/^$/d}') >"$work/copyright.diff" ||
    fail "the copyright file's licence is not LICENSE's: $(cat "$work/copyright.diff")"

for program in imprinta imprinta-cli; do
    search_path=$(readelf --dynamic "$root/usr/bin/$program" | grep -E 'R(UN)?PATH' || true)
    [ -z "$search_path" ] || fail "the packaged $program searches its own folders for libraries: $search_path"
done

# The packaged command line, with nothing pointing it at a display, libraries or plug-ins.
{
    printf 'P6\n4 4\n255\n'
    head -c 48 /dev/zero | tr '\0' '\377'
} >"$work/white.ppm"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH -u QT_PLUGIN_PATH \
    "$root/usr/bin/imprinta-cli" -d "$work/cli" --text I --format png "$work/white.ppm" 2>"$work/cli.log" ||
    status=$?
((status == 0)) || fail "the packaged imprinta-cli exited with status $status: $(cat "$work/cli.log")"
[ ! -s "$work/cli.log" ] || fail "the packaged imprinta-cli was not quiet: $(cat "$work/cli.log")"
[ -s "$work/cli/white.png" ] || fail "the packaged imprinta-cli wrote no white.png"

# The packaged program itself, with nothing pointing it at other libraries or plug-ins.
source "$here/../e2e/xsession.sh"
trap stop_x_session EXIT
unset LD_LIBRARY_PATH LD_PRELOAD QT_PLUGIN_PATH QT_QPA_PLATFORM_PLUGIN_PATH
start_x_server "$work"
program="$root/usr/bin/imprinta"
start_imprinta "$program" "$work"
window=$(window_named Imprinta)
[ "$(readlink "/proc/$app_pid/exe")" = "$program" ] ||
    fail "the window belongs to $(readlink "/proc/$app_pid/exe"), not the packaged $program"
qt=$(awk '$6 ~ /libQt6Widgets\.so/ { print $6; exit }' "/proc/$app_pid/maps")
[[ "$qt" == /usr/lib/* || "$qt" == /lib/* ]] || fail "the packaged program uses Qt from \"$qt\", not the system's"

quit_from_menu "$window"

# In French it finds its translations where the package put them.
start_imprinta "$program" "$work" fr
window=$(window_named Imprinta)
press_start "$window"
box=$(window_named "Chemin manquant")
xdotool windowfocus --sync "$box"
xdotool key Return
wait_until_closed "Chemin manquant"
quit_from_menu "$window"

echo "$(basename "$deb") passes lintian, and its $program opens its window with $qt, in English and in French"
