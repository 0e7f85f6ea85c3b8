#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The help viewer as a player meets it: F1 opens it beside the game or where it hides least,
# inside the screen; it outlives the game; a missing help file shows nothing. F1 again, or a
# burst of it, brings the one viewer to the front at its contents; it shows the game's icon.
# Then help files that are not what they claim (a FIFO, a device, a huge file, markup nested
# 200,000 deep): each is refused without a window, and the game answers. Last, pages made to
# cost the viewer: each is shown or refused within a second, in a bounded memory.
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
# The viewers' runtime folder, private to this run.
export XDG_RUNTIME_DIR=$e2e_scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
cp "$dist"/tolvenare.exe "$dist"/mci32.ocx "$dist"/*.mid "$dist"/carta.wav "$folder"

start_game() {
    (cd "$folder" && HOME=$e2e_scratch/home SDL_AUDIODRIVER=dummy exec ./tolvenare.exe -title Altro -reverse) &
    game=$!
    e2e_pids+=($game)
    win=$(wait_window "$game_title") || fail "no game window (did -title reach the toolkit?)"
    sleep 0.5
    find_tableau "$win"
}
viewer_windows() { xdotool search --onlyvisible --name "^$viewer_title\$" 2>/dev/null || true; }
viewer_window() { viewer_windows | head -n 1; }
# The viewer processes working in the game's folder.
viewer_pids() {
    local pid
    for pid in $(pgrep -f -- --guida || true); do
        [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$folder" ] && echo "$pid"
    done
    return 0
}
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

# 4. F1 pressed again, then a burst of it: one viewer, brought to the front at its contents.
cp "$dist/tolvenare.hlp" "$folder/tolvenare.hlp"
start_game
xdotool windowactivate --sync "$win" key F1
viewer=$(wait_window "$viewer_title")
sleep 1 # placed and settled
icon=$(xprop -id "$viewer" _NET_WM_ICON)
[ "$icon" = "$(xprop -id "$win" _NET_WM_ICON)" ] && [[ $icon == *=* ]] ||
    fail "the viewer does not show the game's icon: ${icon:0:80}"
import -window "$viewer" "$e2e_scratch/contents.png"
xdotool windowactivate --sync "$viewer" key Next Next Next Next
sleep 0.3
import -window "$viewer" "$e2e_scratch/scrolled.png"
compare -metric AE "$e2e_scratch/contents.png" "$e2e_scratch/scrolled.png" null: 2>/dev/null &&
    fail "Page Down did not scroll the viewer"
one_viewer_in_front() {
    local pids windows i
    for i in $(seq 40); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$viewer" ] && break
        sleep 0.05
    done
    sleep 0.5 # any other viewer would have shown by now
    pids=$(viewer_pids | wc -l)
    windows=$(viewer_windows | wc -l)
    [ "$pids" -eq 1 ] && [ "$windows" -eq 1 ] || fail "$1: $pids viewer processes, $windows windows"
    [ "$(viewer_window)" = "$viewer" ] || fail "$1: another viewer window"
    [ "$(xdotool getactivewindow)" = "$viewer" ] || fail "$1: the viewer did not come to the front"
    import -window "$viewer" "$e2e_scratch/again.png"
    compare -metric AE "$e2e_scratch/contents.png" "$e2e_scratch/again.png" null: 2>/dev/null ||
        fail "$1: the viewer does not show its contents"
}
for press in 2 3; do
    xdotool windowactivate --sync "$win" key F1
    one_viewer_in_front "F1 pressed $press times"
    xdotool windowactivate --sync "$viewer" key Next Next
done
xdotool windowactivate --sync "$win" key --delay 5 F1 F1 F1 F1 F1 F1 F1 F1 F1 F1
one_viewer_in_front "a burst of F1"
import -window root "$shots/help_again.png"
end_game
close_viewer "$viewer" "after F1 again"

# 5. Pages made to cost the viewer, each given to the viewer as F1 starts it: it shows the page
# (yes) or ends without a window (no) within a second, in less than 300 MB all the while.
# The pictures are 4000 x 3900 pixels in 2 KB files, 62 MB each once decoded.
convert -size 4000x3900 xc:white -monochrome "$folder/big.png"
numbered() { # COUNT PATTERN: the pattern COUNT times, each with its number for "#"
    local n
    for n in $(seq "$1"); do printf '%s' "${2//#/$n}"; done
}
costly_case() { # NAME yes|no, then writes the page
    local name=$1 shown=$2 viewer_pid start now peak=0 hwm v=""
    (cd "$folder" && exec ./tolvenare.exe --guida tolvenare.hlp 100,100,537,407 101,141,535,365 \
        102,182,513,296) &
    viewer_pid=$!
    e2e_pids+=($viewer_pid)
    start=$(date +%s%N)
    while kill -0 $viewer_pid 2>/dev/null; do
        hwm=$(awk '/^VmHWM/ {print $2}' /proc/$viewer_pid/status 2>/dev/null || true)
        [ "${hwm:-0}" -gt $peak ] && peak=$hwm
        [ $peak -lt 300000 ] || break
        now=$((($(date +%s%N) - start) / 1000000))
        [ -z "$v" ] && v=$(xdotool search --onlyvisible --pid $viewer_pid --name "^$viewer_title\$" 2>/dev/null | head -n 1) &&
            [ -n "$v" ] && echo "$name: shown after $now ms"
        [ -n "$v" ] && [ $now -gt 1500 ] && break # shown, its pictures loaded
        [ -z "$v" ] && [ $now -gt 1000 ] && break
        sleep 0.02
    done
    now=$((($(date +%s%N) - start) / 1000000))
    kill $viewer_pid 2>/dev/null || true
    wait $viewer_pid 2>/dev/null || true
    echo "$name: peak $((peak / 1024)) MB"
    [ $peak -lt 300000 ] || fail "$name: the viewer took $((peak / 1024)) MB"
    if [ "$shown" = yes ]; then
        [ -n "$v" ] || fail "$name: no viewer within a second"
    else
        [ -z "$v" ] || fail "$name: the viewer showed a page it should refuse"
        [ $now -le 1000 ] || fail "$name: the viewer still ran after a second"
    fi
}
{ printf '<title>%s</title>' "$viewer_title"; numbered 30 '<table border=1><tr><td>'; } >"$folder/tolvenare.hlp"
costly_case "tables opened 30 deep" no
{ printf '<title>%s</title>' "$viewer_title"; numbered 60 '<img src="big.png?#">'; } >"$folder/tolvenare.hlp"
costly_case "60 names of one huge picture" yes
for n in $(seq 60); do cp "$folder/big.png" "$folder/big$n.png"; done
{ printf '<title>%s</title>' "$viewer_title"; numbered 60 '<img src="big#.png">'; } >"$folder/tolvenare.hlp"
costly_case "60 huge pictures" yes
{ printf '<title>%s</title><table><tr>' "$viewer_title"; numbered 60 '<td background="big#.png">x'; } >"$folder/tolvenare.hlp"
costly_case "60 huge pictures behind table cells" yes
ln -s /dev/zero "$folder/zero.png"
printf '<title>%s</title><p>Regole<img src="zero.png">' "$viewer_title" >"$folder/tolvenare.hlp"
costly_case "a picture linked to /dev/zero" yes
{ printf '<title>%s</title>' "$viewer_title"; numbered 19000 '<div></x>'; } >"$folder/tolvenare.hlp"
costly_case "19,000 divisions behind closing tags of no open element" no
numbered 40000 'p.c# b { color: red }' >"$folder/stile.css"
{
    printf '<title>%s</title>' "$viewer_title"
    numbered 100 '<link rel=stylesheet type=text/css href="stile.css?#">'
    numbered 900 '<p class=c1><b>x</b>'
} >"$folder/tolvenare.hlp"
costly_case "100 links to a style sheet of 1 MB" yes
{ printf '<title>%s</title>' "$viewer_title"; head -c 1000000 /dev/zero | tr '\0' x; } >"$folder/tolvenare.hlp"
costly_case "a word of 1 MB" no

echo "help e2e passed; screenshots in $shots"
