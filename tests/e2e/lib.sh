# Shared by the end-to-end scripts: a virtual X display with the openbox window manager
# (without a window manager a window never becomes active, so shortcuts and tooltips never
# fire), torn down when the script exits. Source it, then call start_display.
set -euo pipefail

e2e_pids=()
e2e_cleanup() {
    local pid
    for pid in "${e2e_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap e2e_cleanup EXIT

# start_display WIDTHxHEIGHT: starts Xvfb on a free display number and openbox on it.
start_display() {
    local size=${1:-1280x1024}
    local n=$((100 + RANDOM % 800))
    while [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    e2e_pids+=($!)
    export DISPLAY=":$n"
    local i
    for i in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
    openbox >/dev/null 2>&1 &
    e2e_pids+=($!)
    sleep 0.5
}

# wait_window NAME: prints the id of the first visible window whose title is NAME.
wait_window() {
    local id i
    for i in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    echo "no window named '$1'" >&2
    return 1
}

fail() { echo "FAIL: $*" >&2; exit 1; }
