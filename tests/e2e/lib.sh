# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end scripts and the benchmarks: a virtual X display with the openbox
# window manager (without a window manager a window never becomes active, so shortcuts and
# tooltips never fire), and a scratch folder, all torn down when the script exits, however it
# exits. Source it, then call start_display; make temporary homes and files under $e2e_scratch.
set -euo pipefail

e2e_pids=()
e2e_scratch=$(mktemp -d)
# A desktop has a session bus. Without one, every D-Bus client of a program forks to start
# dbus-launch; in a sanitizer build, a child forked while another thread holds the sanitizer's
# allocator lock spins on it for ever, and its program never shows its window. An address where
# nothing listens fails at once instead.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$e2e_scratch/no-session-bus
e2e_cleanup() {
    local pid
    for pid in "${e2e_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$e2e_scratch"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# start_display WIDTHxHEIGHT: starts Xvfb on a display number it picks itself (-displayfd, so
# scripts running side by side never race for one), then openbox, and returns once the window
# manager has taken the screen.
start_display() {
    local size=${1:-1280x1024} fifo n i wm log
    fifo=$e2e_scratch/displayfd
    mkfifo "$fifo"
    # By default the server resets each time its last client leaves, and refuses whoever
    # connects meanwhile: xdpyinfo below and each xprop before openbox has connected are such
    # last clients, and on a loaded machine openbox, refused, ended at once.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    e2e_pids+=($!)
    read -r -t 10 n <"$fifo" || fail "Xvfb did not start"
    export DISPLAY=":$n"
    xdpyinfo >/dev/null 2>&1 || fail "display $DISPLAY does not answer"

    log=$e2e_scratch/openbox.log
    openbox >"$log" 2>&1 &
    wm=$!
    e2e_pids+=($wm)
    # A window manager announces itself on the root window; openbox does once it manages
    # (within 30 s, however loaded the machine).
    for i in $(seq 600); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 $wm 2>/dev/null || fail "openbox ended without taking display $DISPLAY: $(cat "$log")"
        sleep 0.05
    done
    fail "openbox, still running, did not take display $DISPLAY in 30 s: $(cat "$log")"
}

# wait_window NAME: prints the id of the first visible window whose title is NAME.
wait_window() {
    local id i
    for i in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && {
            echo "$id"
            return 0
        }
        sleep 0.05
    done
    echo "no window named '$1'" >&2
    return 1
}

# frame_of WINDOW: prints the left, top, width and height of its frame.
frame_of() {
    local info x y w h left right top bottom
    info=$(xwininfo -id "$1")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    w=$(awk '/Width:/ {print $2}' <<<"$info")
    h=$(awk '/Height:/ {print $2}' <<<"$info")
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}
