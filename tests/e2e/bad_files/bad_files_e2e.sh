#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Bad files in the media folder, each on its own, under the real game and the real installer:
# sound files that are huge, endless, FIFOs or devices; a component that makes the wrong
# widget; help pages whose picture or style sheet is a device.
# The game must stay up and answer clicks; the installer must end with its error box.
# Usage: bad_files_e2e.sh DIST_DIR WRONG_COMPONENT SHOTS_DIR
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/../tableau.sh"
source "$(dirname "$0")/corpus.sh"
dist=$(realpath "$1")
wrong_component=$(realpath "$2")
shots=$3
mkdir -p "$shots"
start_display 1280x1024

# media CASE: a fresh copy of the media folder for one case; prints its path.
media() {
    local folder=$e2e_scratch/$1
    cp -r "$dist" "$folder"
    mkdir -p "$folder.home"
    echo "$folder"
}

# game_survives CASE FOLDER [F1]: starts the game in FOLDER, presses F1 first if asked, and
# checks that its window comes, that a click moves a card and that F2 deals again.
game_survives() {
    local name=$1 folder=$2 game win moved start
    start=$(date +%s%N)
    (cd "$folder" && HOME=$folder.home SDL_AUDIODRIVER=dummy exec ./tolvenare.exe 2>/dev/null) &
    game=$!
    e2e_pids+=($game)
    win=$(wait_window "Orvalisco - Tolvenare a dieci carte") || fail "$name: no game window"
    echo "$name: window after $((($(date +%s%N) - start) / 1000000)) ms"
    sleep 0.5
    find_tableau "$win"
    if [ "${3:-}" = F1 ]; then
        xdotool windowactivate --sync "$win" key F1
        sleep 1
        xdotool windowactivate --sync "$win" >/dev/null
    fi
    moved=$(WAIT=0.3 click_until_moved "$shots/$name.png") || fail "$name: no card moved"
    echo "$name: moved $moved"
    xdotool windowactivate --sync "$win" key F2
    kill -0 "$game" 2>/dev/null || fail "$name: the game ended"
    kill "$game"
    wait "$game" 2>/dev/null || true
    stop_processes_in "$folder"
}

# stop_processes_in FOLDER: ends what still runs there, such as a help viewer the case started.
stop_processes_in() {
    local pid
    for pid in $(pgrep -f tolvenare.exe); do
        [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$1" ] && kill "$pid" 2>/dev/null
    done
    return 0
}

echo "== sound files"
f=$(media wave-8hz) && wave "$f/carta.wav" 8 2000000 && game_survives wave-8hz "$f"
f=$(media wave-1hz) && wave "$f/carta.wav" 1 200000 && game_survives wave-1hz "$f"
f=$(media wave-1000hz) && wave "$f/carta.wav" 1000 2000000 && game_survives wave-1000hz "$f"
f=$(media wave-fifo) && rm "$f/carta.wav" && mkfifo "$f/carta.wav" && game_survives wave-fifo "$f"
f=$(media music-fifo) && rm "$f/10carte.mid" && mkfifo "$f/10carte.mid" && game_survives music-fifo "$f"
f=$(media wave-zero) && ln -sf /dev/zero "$f/carta.wav" && game_survives wave-zero "$f"
f=$(media music-random) && ln -sf /dev/urandom "$f/10carte.mid" && game_survives music-random "$f"
f=$(media music-chord) && midi_chord "$f/10carte.mid" 1048576 && game_survives music-chord "$f"
f=$(media music-huge-chord) && midi_chord "$f/10carte.mid" 4194304 && game_survives music-huge-chord "$f"

echo "== the component"
f=$(media wrong-component) && cp "$wrong_component" "$f/mci32.ocx" && game_survives wrong-component "$f"

echo "== help pages that point at devices (the help's own end-to-end run has the files it refuses)"
f=$(media help-image) && echo '<html><body><img src="/dev/zero"></body></html>' >"$f/tolvenare.hlp" &&
    game_survives help-image "$f" F1
f=$(media help-style) &&
    echo '<html><head><link rel="stylesheet" href="/dev/zero"></head><body>x</body></html>' >"$f/tolvenare.hlp" &&
    game_survives help-style "$f" F1

echo "== the installer: a FIFO among its files"
f=$(media setup-fifo)
rm "$f/bump.mid" && mkfifo "$f/bump.mid"
(cd "$f" && HOME=$f.home exec ./setup 2>/dev/null) &
setup=$!
e2e_pids+=($setup)
box=$(wait_window Installazione) || fail "setup-fifo: no box"
import -window root "$shots/setup-fifo.png"
xdotool windowactivate --sync "$box" >/dev/null
xdotool key Return
status=0
for i in $(seq 100); do kill -0 $setup 2>/dev/null || break; sleep 0.05; done
kill -0 $setup 2>/dev/null && fail "setup-fifo: setup still running after its box"
wait $setup || status=$?
[ "$status" -eq 1 ] || fail "setup-fifo: exit status $status after the error box, not 1"
[ ! -e "$f.home/solitari/bump.mid" ] || fail "setup-fifo: a bump.mid was written"
echo "setup-fifo: ended with status 1 after its box"

echo "bad files e2e passed"
