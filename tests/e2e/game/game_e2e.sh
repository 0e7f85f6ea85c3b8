#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game as a player meets it: started from the media folder under a window manager, its
# window measured and looked at, a card clicked, a new deal, the window closed.
# Usage: game_e2e.sh DIST_DIR SHOTS_DIR
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/../tableau.sh"
dist=$1
shots=$2
mkdir -p "$shots"
background=$tableau_background

shot() { import -window root "$1"; }

start_display 1280x1024
home=$e2e_scratch/home
mkdir "$home"

cd "$dist"
HOME=$home SDL_AUDIODRIVER=dummy ./tolvenare.exe &
game=$!
e2e_pids+=($game)
win=$(wait_window "Orvalisco - Tolvenare a dieci carte")
sleep 1

# The outer size, frame included, is 8050 x 6105 twips: 537 x 407 pixels at 96 dpi, centred.
info=$(xwininfo -id "$win")
X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
WIDTH=$(awk '/Width:/ {print $2}' <<<"$info")
HEIGHT=$(awk '/Height:/ {print $2}' <<<"$info")
echo "client $WIDTH x $HEIGHT at $X,$Y"
read -r left right top bottom < <(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
outer_w=$((WIDTH + left + right))
outer_h=$((HEIGHT + top + bottom))
[ "$outer_w" -ge 536 ] && [ "$outer_w" -le 538 ] || fail "outer width $outer_w, not 537"
[ "$outer_h" -ge 406 ] && [ "$outer_h" -le 408 ] || fail "outer height $outer_h, not 407"
frame_x=$((X - left))
frame_y=$((Y - top))
[ $((frame_x - (1280 - outer_w) / 2)) -le 1 ] && [ $(((1280 - outer_w) / 2 - frame_x)) -le 1 ] ||
    fail "window not centred across: frame at $frame_x"
[ $((frame_y - (1024 - outer_h) / 2)) -le 1 ] && [ $(((1024 - outer_h) / 2 - frame_y)) -le 1 ] ||
    fail "window not centred down: frame at $frame_y"

# Minimised, yes; resized or maximised, no.
actions=$(xprop -id "$win" _NET_WM_ALLOWED_ACTIONS)
grep -q MINIMIZE <<<"$actions" || fail "the window cannot be minimised: $actions"
grep -q -E 'MAXIMIZE|RESIZE' <<<"$actions" && fail "the window can be resized or maximised: $actions"

shot "$shots/dealt.png"
find_tableau "$win"

# check_deal IMAGE: column 2 empty in every row, a card in each of the other 40 cells.
check_deal() {
    local r c x y
    for r in 1 2 3 4; do
        for c in $(seq 1 11); do
            read -r x y < <(cell_centre $r $c)
            local p
            p=$(pixel "$1" "$x" "$y")
            if [ "$c" -eq 2 ]; then
                [ "$p" = "$background" ] || fail "$1: cell $r,2 is not empty ($p)"
            else
                [ "$p" != "$background" ] || fail "$1: no card in cell $r,$c"
            fi
        done
    done
}
check_deal "$shots/dealt.png"

# Click cards in turn until one moves into a gap of column 2.
moved=$(click_until_moved "$shots/clicked.png")
echo "moved the card of cell $moved"
kill -0 $game || fail "the game ended after a click"

# F2 deals a new game: column 2 empty again.
xdotool windowactivate --sync "$win" key F2
sleep 0.5
shot "$shots/new_deal.png"
check_deal "$shots/new_deal.png"

# Closing the window ends the program with exit code 0.
xdotool windowactivate --sync "$win" key alt+F4
status=0
wait $game || status=$?
[ "$status" -eq 0 ] || fail "exit code $status after closing the window"
echo "game e2e passed; screenshots in $shots"
