#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The help viewer as a player meets it: F1 opens it beside the game or where it hides least,
# inside the screen; it outlives the game; a missing help file shows nothing. Then help files
# that are not what they claim (a FIFO, a device, a huge file, markup nested 200,000 deep):
# each is refused without a window, and the game answers.
# Usage: help_e2e.sh DIST_DIR SHOTS_DIR
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/../tableau.sh"
dist=$1
shots=$2
mkdir -p "$shots"
game_title="Orvalisco - Tolvenare a dieci carte"
viewer_title="Tolvenare - Guida"

# A game folder of its own, where each case writes its help file.
folder=$e2e_scratch/solitari
mkdir -p "$folder" "$e2e_scratch/home"
cp "$dist"/tolvenare.exe "$dist"/mci32.ocx "$dist"/*.mid "$dist"/carta.wav "$folder"

start_game() {
    (cd "$folder" && HOME=$e2e_scratch/home SDL_AUDIODRIVER=dummy exec ./tolvenare.exe -title Altro -reverse) &
    game=$!
    e2e_pids+=($game)
    win=$(wait_window "$game_title") || fail "no game window (did -title reach the toolkit?)"
    sleep 0.5
    find_tableau "$win"
}
viewer_window() { xdotool search --onlyvisible --name "^$viewer_title\$" 2>/dev/null | head -n 1; }
end_game() {
    xdotool windowactivate --sync "$win" key alt+F4
    wait $game || true
}
# The viewer runs on its own: the scripts end it by its process.
close_viewer() {
    local v=$1 i
    xdotool windowactivate --sync "$v" key Escape
    for i in $(seq 20); do
        [ -z "$(viewer_window)" ] && return 0
        sleep 0.05
    done
    fail "$2: the viewer did not close on Escape within a second"
}
# The game answers: a new deal, then a click moves a card within a second.
game_answers() {
    xdotool windowactivate --sync "$win" key F2
    sleep 0.3
    WAIT=0.3 click_until_moved "$e2e_scratch/answer.png" >/dev/null || fail "$1: the game does not answer"
}
# frame_inside WINDOW WIDTH HEIGHT: the window's frame comes to lie inside the screen. The
# viewer places itself again once the window manager has framed it, so give it a moment.
frame_inside() {
    local fx fy fw fh i
    for i in $(seq 60); do
        read -r fx fy fw fh < <(frame_of "$1")
        [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le "$2" ] && [ $((fy + fh)) -le "$3" ] &&
            return 0
        sleep 0.05
    done
    fail "the viewer's frame lies off the $2x$3 screen: $fw x $fh at $fx,$fy"
}

# 1. The help from the media folder, at 1024x768 and at 800x600.
for size in 1024x768 800x600; do
    rm -f "$e2e_scratch/displayfd" # one display per screen size
    start_display $size
    cp "$dist/tolvenare.hlp" "$folder/tolvenare.hlp"
    start_game
    [ "$(xdotool getwindowname "$win")" = "$game_title" ] || fail "the toolkit took -title"
    xdotool windowactivate --sync "$win" key F1
    viewer=$(wait_window "$viewer_title")
    sleep 0.5
    frame_inside "$viewer" ${size%x*} ${size#*x}
    import -window root "$shots/help_$size.png"
    # Partita, Esci: the game ends, the viewer stays.
    xdotool mousemove $((X + 25)) $((Y + 10)) click 1 # the menu bar tops the client area
    sleep 0.3
    xdotool key Up Return
    for i in $(seq 40); do kill -0 $game 2>/dev/null || break; sleep 0.05; done
    kill -0 $game 2>/dev/null && fail "Partita, Esci did not end the game"
    status=0
    wait $game || status=$?
    [ "$status" -eq 0 ] || fail "Esci ended the game with $status"
    sleep 0.5
    [ "$(viewer_window)" = "$viewer" ] || fail "the viewer ended with the game"
    close_viewer "$viewer" "after the game"
done

# 2. No help file: F1 shows nothing, and the game goes on.
rm "$folder/tolvenare.hlp"
start_game
xdotool windowactivate --sync "$win" key F1
sleep 1.5
[ -z "$(viewer_window)" ] || fail "a viewer without a help file"
game_answers "no help file"
end_game

# 3. Files the viewer refuses: no window, no message, the game answers.
refused_case() { # NAME, then writes the file
    local name=$1 other
    start_game
    xdotool windowactivate --sync "$win" key F1
    sleep 1.5
    [ -z "$(viewer_window)" ] || fail "$name: the viewer showed a file it should refuse"
    other=$(xdotool search --onlyvisible --name . 2>/dev/null | while read -r w; do
        [ "$w" != "$win" ] && xdotool getwindowname "$w"; done | grep -v '^$' || true)
    [ -z "$other" ] || fail "$name: a window besides the game: $other"
    game_answers "$name"
    end_game
    rm -f "$folder"/[Tt]olvenare.[Hh][Ll][Pp]
    echo "refused: $name"
}
mkfifo "$folder/tolvenare.hlp"
refused_case "a FIFO"
ln -s /dev/zero "$folder/tolvenare.hlp"
refused_case "a link to /dev/zero"
ln -s /dev/urandom "$folder/Tolvenare.HLP"
refused_case "a link to /dev/urandom"
truncate -s 300M "$folder/tolvenare.hlp"
refused_case "300 MB"
{ printf '<html><body>'; head -c 1000000 /dev/zero | tr '\0' 'x' | sed 's/x\{5\}/<div>/g'; } >"$folder/tolvenare.hlp"
refused_case "200,000 nested divisions"

echo "help e2e passed; screenshots in $shots"
