#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game under Wayland: started from the media folder in a headless weston, its window found
# in the protocol it speaks (its title set, the compositor's configure acknowledged, a picture
# attached), then ended.
# Usage: wayland_e2e.sh DIST_DIR
source "$(dirname "$0")/../lib.sh"
dist=$1

export XDG_RUNTIME_DIR=$e2e_scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --socket=wayland-e2e --width=1280 --height=1024 \
    --idle-time=0 >"$e2e_scratch/weston.log" 2>&1 &
e2e_pids+=($!)
for i in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/wayland-e2e" ] && break
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/wayland-e2e" ] || fail "weston did not start: $(cat "$e2e_scratch/weston.log")"

home=$e2e_scratch/home
mkdir "$home"
protocol=$e2e_scratch/protocol.log
cd "$dist"
env -u DISPLAY HOME="$home" WAYLAND_DISPLAY=wayland-e2e QT_QPA_PLATFORM=wayland \
    SDL_AUDIODRIVER=dummy WAYLAND_DEBUG=client ./tolvenare.exe 2>"$protocol" &
game=$!
e2e_pids+=($game)

shown() {
    grep -q 'set_title("Orvalisco - Tolvenare a dieci carte")' "$protocol" &&
        grep -q 'ack_configure' "$protocol" && grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$protocol"
}
for i in $(seq 200); do
    shown && break
    kill -0 $game 2>/dev/null || fail "the game ended under Wayland: $(grep -v '^\[' "$protocol" | head -5)"
    sleep 0.05
done
shown || fail "no window of the game on the Wayland compositor"

kill $game
wait $game 2>/dev/null || true
kill -0 $game 2>/dev/null && fail "the game did not end"
echo "the game's window appeared under Wayland and the game ended"
