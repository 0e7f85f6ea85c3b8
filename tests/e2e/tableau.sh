# SPDX-License-Identifier: GPL-3.0-or-later
# The game's tableau on the screen, for the end-to-end scripts: where its cells are, and a
# click that moves a card. Source it after lib.sh.

tableau_background="srgb(64,0,0)"

pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }

# find_tableau WINDOW: sets X and Y to the client area's corner and tableau_y to the first
# row of the tableau, under the menu bar, where the dark red begins right of column 11.
find_tableau() {
    local info dy image=$e2e_scratch/tableau.png
    info=$(xwininfo -id "$1")
    X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    import -window root "$image"
    tableau_y=""
    for dy in $(seq 0 60); do
        if [ "$(pixel "$image" $((X + 525)) $((Y + dy)))" = "$tableau_background" ]; then
            tableau_y=$((Y + dy))
            return 0
        fi
    done
    fail "no dark red background right of the tableau"
}

# cell_centre ROW COLUMN (1-based): prints the screen point in the middle of a card's cell.
cell_centre() {
    echo "$((X + ($2 - 1) * 4667 / 100 + 22)) $((tableau_y + ($1 - 1) * 74 + 36))"
}

# gaps_filled IMAGE: prints the column-2 cells that hold a card, as "row,2".
gaps_filled() {
    local g gx gy
    for g in 1 2 3 4; do
        read -r gx gy < <(cell_centre $g 2)
        [ "$(pixel "$1" "$gx" "$gy")" != "$tableau_background" ] && echo "$g,2"
    done
    return 0
}

# click_until_moved SHOT: on a fresh deal, clicks cards in turn until one moves into a gap of
# column 2, each within WAIT seconds (default 0.15); prints which; fails if none does.
click_until_moved() {
    local r c x y
    for r in 1 2 3 4; do
        for c in $(seq 3 11); do
            read -r x y < <(cell_centre $r $c)
            xdotool mousemove "$x" "$y" click 1
            sleep "${WAIT:-0.15}"
            import -window root "$1"
            if [ -n "$(gaps_filled "$1")" ]; then
                echo "$r,$c to $(gaps_filled "$1" | head -n 1)"
                return 0
            fi
        done
    done
    fail "no click moved a card into column 2"
}
