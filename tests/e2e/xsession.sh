# A private X server with Imprinta on it, as a new user would first see the program, and waiting
# for its windows. Sourced by run-e2e.sh, check-installed.sh, check-package.sh and
# tools/refresh-screenshot.sh, which define fail() and call stop_x_session on exit. Needs Xvfb
# (xvfb), xdotool and ImageMagick (imagemagick).

x_session_timeout=30
# The first start on a new machine builds the font caches and reads Qt, its plug-ins and the
# keyboard maps from a cold disk, often while other tests load every core; a program that has
# ended fails the wait at once, so only one that hangs costs the whole of it.
x_window_timeout=120
x_work=""
app_work=""
xvfb_pid=""
app_pid=""
app_watcher=""
app_starts=0

stop_x_session() {
    set +e
    stop_imprinta
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    return 0
}

# start_x_server WORK_DIR: starts Xvfb on a display it picks itself and exports DISPLAY. By
# default an X server resets whenever its last client leaves and drops every connection that
# arrives meanwhile, so a program stopped and started again, or an xdotool call just then, would
# at times find no display; -noreset keeps it as it is.
start_x_server() {
    local tries
    x_work=$1
    Xvfb -displayfd 1 -noreset -screen 0 1600x1000x24 -nolisten tcp >"$1/display" 2>"$1/xvfb.log" &
    xvfb_pid=$!
    for ((tries = 0; tries < x_session_timeout * 10; tries++)); do
        grep -q '^[0-9]' "$1/display" 2>/dev/null && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$1/xvfb.log")"
        sleep 0.1
    done
    grep -q '^[0-9]' "$1/display" || fail "Xvfb did not report its display"
    export DISPLAY=":$(head -n 1 "$1/display")"
}

# start_imprinta PROGRAM WORK_DIR [LANGUAGE [PATH...]]: starts the program, with the paths as its
# arguments, in WORK_DIR with a fresh home there, Qt's own widget dialogs and style, no desktop or
# icon theme, and no session bus, so that nothing of the user's desktop shows or is changed. It speaks LANGUAGE ("de", "pt_BR"), and
# without one the English of its sources, whatever the user's locale. Its settings go to
# WORK_DIR/config, so a later start in the same WORK_DIR finds what an earlier one left. The output
# of every start is added to WORK_DIR/imprinta.log under a heading, and its exit status goes to
# WORK_DIR/imprinta.status when it ends.
start_imprinta() {
    local tries
    app_starts=$((app_starts + 1))
    mkdir -p "$2/home" "$2/share"
    mkdir -p -m 700 "$2/runtime"
    rm -f "$2/imprinta.pid" "$2/imprinta.status"
    echo "== start $app_starts: $1${3:+, in $3}" >>"$2/imprinta.log"
    (
        cd "$2"
        env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE \
            -u XDG_DATA_HOME -u XDG_CACHE_HOME -u LC_ALL -u LC_MESSAGES \
            LANGUAGE="${3:-}" LANG=C.UTF-8 \
            QT_QPA_PLATFORM=xcb \
            XDG_CONFIG_HOME="$2/config" \
            HOME="$2/home" \
            XDG_DATA_DIRS="$2/share" \
            XDG_RUNTIME_DIR="$2/runtime" \
            DBUS_SESSION_BUS_ADDRESS="unix:path=$2/no-session-bus" \
            "$1" "${@:4}" >>"$2/imprinta.log" 2>&1 &
        echo $! >"$2/imprinta.pid"
        status=0
        wait $! || status=$?
        echo "$status" >"$2/imprinta.status"
    ) &
    app_watcher=$!
    for ((tries = 0; tries < x_session_timeout * 100; tries++)); do
        [ -s "$2/imprinta.pid" ] && break
        sleep 0.01
    done
    app_pid=$(cat "$2/imprinta.pid")
    app_work=$2
}

# stop_imprinta: ends the program if it still runs and waits until it has.
stop_imprinta() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$app_watcher" ] && wait "$app_watcher" 2>/dev/null
    app_pid=""
    app_watcher=""
    return 0
}

# Succeeds while the program started last runs.
imprinta_running() {
    [ ! -s "$app_work/imprinta.status" ] && kill -0 "$app_pid" 2>/dev/null
}

# Prints how the program started last is doing: still running, or how it ended.
imprinta_state() {
    local status
    if [ -s "$app_work/imprinta.status" ]; then
        status=$(cat "$app_work/imprinta.status")
        if ((status > 128)); then
            echo "was ended by signal SIG$(kill -l $((status - 128)))"
        else
            echo "exited with status $status"
        fi
    elif kill -0 "$app_pid" 2>/dev/null; then
        echo "is still running"
    else
        echo "has ended"
    fi
}

# x_session_report: prints to stderr, for a failure's message, how the program started last is
# doing and what it wrote, and the X server's log if the server has gone. Nothing before the
# first start.
x_session_report() {
    [ -n "$x_work" ] || return 0
    if ((app_starts > 0)); then
        echo "The program (start $app_starts, pid $app_pid) $(imprinta_state). Its output:" >&2
        sed -n "/^== start $app_starts: /,\$p" "$app_work/imprinta.log" | sed '1d; s/^/  | /' >&2
    fi
    if [ -n "$xvfb_pid" ] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "The X server has ended. Its log:" >&2
        sed 's/^/  | /' "$x_work/xvfb.log" >&2
    fi
    return 0
}

# Prints the id of the visible window of the program whose title is exactly $1, waiting for it as
# long as the program runs. A slow appearance is told on stderr, so that a log shows it.
window_named() {
    local window started=$SECONDS
    while ((SECONDS - started < x_window_timeout)); do
        window=$(xdotool search --onlyvisible --all --pid "$app_pid" --name "^$1\$" 2>"$x_work/xdotool.log" |
            head -n 1) || true
        if [ -n "$window" ]; then
            ((SECONDS - started < 10)) || echo "note: the window titled \"$1\" took $((SECONDS - started)) s to appear" >&2
            echo "$window"
            return
        fi
        imprinta_running || fail "no window titled \"$1\" appeared: the program $(imprinta_state)"
        sleep 0.2
    done
    fail "no window titled \"$1\" appeared within $x_window_timeout s; the program $(imprinta_state)$(
        [ -s "$x_work/xdotool.log" ] && echo "; xdotool said: $(cat "$x_work/xdotool.log")")"
}

wait_until_closed() {
    local tries
    for ((tries = 0; tries < x_session_timeout * 10; tries++)); do
        [ -z "$(xdotool search --onlyvisible --all --pid "$app_pid" --name "^$1\$" 2>/dev/null)" ] && return
        sleep 0.1
    done
    fail "the window titled \"$1\" stayed open"
}

# A step given no window would act on whatever has the focus.
need_window() {
    [ -n "$1" ] || fail "no window was given to act on"
}

# screenshot WINDOW FILE: a window is mapped before its first paint, so this waits until the
# picture shows more than a plain background.
screenshot() {
    local tries
    need_window "$1"
    for ((tries = 0; tries < x_window_timeout * 10; tries++)); do
        import -window "$1" "$2" 2>/dev/null && [ "$(identify -format '%k' "$2")" -gt 64 ] && return
        imprinta_running || fail "the window was not painted: the program $(imprinta_state)"
        sleep 0.1
    done
    fail "the window shows nothing"
}

# press_start WINDOW: from the source field, where the keyboard focus starts, past every control of
# the form to Start, and presses it.
press_start() {
    need_window "$1"
    xdotool windowfocus --sync "$1"
    xdotool key Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
}

# quit_from_menu WINDOW: chooses Quit, the last entry of the File menu (Alt+F in every language,
# then Up, which goes round from the first entry to the last), and checks that the program then
# ends with status 0.
quit_from_menu() {
    local tries
    need_window "$1"
    xdotool windowfocus --sync "$1"
    xdotool key alt+f Up Return
    for ((tries = 0; tries < x_session_timeout * 10; tries++)); do
        imprinta_running || break
        sleep 0.1
    done
    imprinta_running && fail "Quit in the File menu did not end the program"
    wait "$app_watcher"
    app_pid=""
    app_watcher=""
    [ "$(imprinta_state)" = "exited with status 0" ] || fail "after Quit the program $(imprinta_state)"
}
