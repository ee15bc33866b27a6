# A private X server with Imprinta on it, as a new user would first see the program, and waiting
# for its windows. Sourced by run-e2e.sh and tools/refresh-screenshot.sh, which define fail()
# and call stop_x_session on exit. Needs Xvfb (xvfb), xdotool and ImageMagick (imagemagick).

x_session_timeout=30
xvfb_pid=""
app_pid=""

stop_x_session() {
    set +e
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    return 0
}

# start_x_server WORK_DIR: starts Xvfb on a display it picks itself and exports DISPLAY.
start_x_server() {
    local tries
    Xvfb -displayfd 1 -screen 0 1600x1000x24 -nolisten tcp >"$1/display" 2>"$1/xvfb.log" &
    xvfb_pid=$!
    for ((tries = 0; tries < x_session_timeout * 10; tries++)); do
        grep -q '^[0-9]' "$1/display" 2>/dev/null && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$1/xvfb.log")"
        sleep 0.1
    done
    grep -q '^[0-9]' "$1/display" || fail "Xvfb did not report its display"
    export DISPLAY=":$(head -n 1 "$1/display")"
}

# start_imprinta PROGRAM WORK_DIR [LANGUAGE]: starts the program in WORK_DIR with a fresh home
# there, Qt's own widget dialogs and style, no desktop or icon theme, and no session bus, so that
# nothing of the user's desktop shows or is changed. It speaks LANGUAGE ("de", "pt_BR"), and
# without one the English of its sources, whatever the user's locale. Its settings go to
# WORK_DIR/config, so a later start in the same WORK_DIR finds what an earlier one left. Its output
# goes to WORK_DIR/imprinta.log.
start_imprinta() {
    mkdir -p "$2/home" "$2/share"
    mkdir -p -m 700 "$2/runtime"
    (
        cd "$2"
        exec env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE \
            -u XDG_DATA_HOME -u XDG_CACHE_HOME -u LC_ALL -u LC_MESSAGES \
            LANGUAGE="${3:-}" LANG=C.UTF-8 \
            QT_QPA_PLATFORM=xcb \
            XDG_CONFIG_HOME="$2/config" \
            HOME="$2/home" \
            XDG_DATA_DIRS="$2/share" \
            XDG_RUNTIME_DIR="$2/runtime" \
            DBUS_SESSION_BUS_ADDRESS="unix:path=$2/no-session-bus" \
            "$1" >"$2/imprinta.log" 2>&1
    ) &
    app_pid=$!
}

# Prints the id of the visible window of the program whose title is exactly $1, waiting for it.
window_named() {
    local window
    window=$(timeout "$x_session_timeout" xdotool search --sync --onlyvisible --all --pid "$app_pid" \
        --name "^$1\$" 2>/dev/null | head -n 1) || true
    [ -n "$window" ] || fail "no window titled \"$1\" appeared"
    echo "$window"
}

wait_until_closed() {
    local tries
    for ((tries = 0; tries < x_session_timeout * 10; tries++)); do
        [ -z "$(xdotool search --onlyvisible --all --pid "$app_pid" --name "^$1\$" 2>/dev/null)" ] && return
        sleep 0.1
    done
    fail "the window titled \"$1\" stayed open"
}

# screenshot WINDOW FILE: a window is mapped before its first paint, so this waits until the
# picture shows more than a plain background.
screenshot() {
    local tries
    for ((tries = 0; tries < x_session_timeout * 10; tries++)); do
        import -window "$1" "$2" 2>/dev/null && [ "$(identify -format '%k' "$2")" -gt 64 ] && return
        sleep 0.1
    done
    fail "the window shows nothing"
}

# press_start WINDOW: from the source field, where the keyboard focus starts, past every control of
# the form to Start, and presses it.
press_start() {
    xdotool windowfocus --sync "$1"
    xdotool key Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
}

# quit_from_menu WINDOW: chooses Quit, the last entry of the File menu (Alt+F in every language,
# then Up, which goes round from the first entry to the last), and checks that the program then
# ends with status 0.
quit_from_menu() {
    local tries status=0
    xdotool windowfocus --sync "$1"
    xdotool key alt+f Up Return
    for ((tries = 0; tries < x_session_timeout * 10; tries++)); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "Quit in the File menu did not end the program"
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "the program exited with status $status"
}
