#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The position check's questions as a player meets them on a 1024x768 screen under openbox:
# played to each blocked position, each question stays up through Escape, Alt+F4 and its
# frame's close box, shows its whole title, hides no card and is answered by Return (Yes).
# Then a deal is won: Ctrl+C copies its position, the solver finds the clicks, and they are
# played, each card found by copying the position again, up to "Complimenti!".
# Usage: questions_e2e.sh DIST_DIR SOLVER SHOTS_DIR
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/../tableau.sh"
dist=$1
solver=$(realpath "$2")
shots=$3
mkdir -p "$shots"

start_display 1024x768
mkdir "$e2e_scratch/home"
cd "$dist"
HOME=$e2e_scratch/home SDL_AUDIODRIVER=dummy ./tolvenare.exe &
game=$!
e2e_pids+=($game)
win=$(wait_window "Orvalisco - Tolvenare a dieci carte")
sleep 1
find_tableau "$win"
cards_bottom=$((tableau_y + 4 * 74))

question_titles='^(Ce la puoi ancora fare\.\.\.\.\.|Peccato !!!|Complimenti!)$'
question_window() { xdotool search --onlyvisible --name "$question_titles" 2>/dev/null | head -n 1; }

# play_to_question: clicks every cell in turn, sweep after sweep, until a question opens;
# prints its window. The questions open below the cards, where no click goes.
play_to_question() {
    local sweep r c x y q
    for sweep in $(seq 80); do
        for r in 1 2 3 4; do
            for c in $(seq 1 11); do
                read -r x y < <(cell_centre $r $c)
                xdotool mousemove "$x" "$y" click 1
                q=$(question_window)
                if [ -n "$q" ]; then
                    echo "$q"
                    return 0
                fi
            done
        done
    done
    fail "no question after 80 sweeps of clicks"
}

# check_question WINDOW TITLE SHOT: the question survives every way of closing it but its
# buttons, and shows its whole title below the cards.
check_question() {
    local q=$1 title=$2 fx fy fw fh text_width
    [ "$(xdotool getwindowname "$q")" = "$title" ] || fail "question titled '$(xdotool getwindowname "$q")', not '$title'"
    sleep 0.3
    import -window root "$shots/$3"

    read -r fx fy fw fh < <(frame_of "$q")
    echo "'$title': frame $fw x $fh at $fx,$fy"
    # Openbox draws titles in bold sans of 8 points, between its icon and its buttons.
    text_width=$(convert -density 96 -font DejaVu-Sans-Bold -pointsize 8 label:"$title" -format %w info:)
    [ "$fw" -gt $((text_width + 60)) ] || fail "'$title' is $fw px wide, its title $text_width px"
    [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le 1024 ] && [ $((fy + fh)) -le 768 ] ||
        fail "'$title' is not inside the screen"
    [ "$fy" -ge "$cards_bottom" ] || fail "'$title' hides cards: its top $fy, the cards end at $cards_bottom"

    xdotool windowactivate --sync "$q" key Escape
    xdotool windowactivate --sync "$q" key alt+F4
    xdotool mousemove $((fx + fw - 10)) $((fy + 10)) click 1 # where openbox puts its close box
    sleep 0.5
    kill -0 $game || fail "the game ended at '$title'"
    [ "$(question_window)" = "$q" ] || fail "'$title' was closed"
}

# answer_yes WINDOW: Return answers the default button, Yes.
answer_yes() {
    local i
    xdotool windowactivate --sync "$1" key Return
    for i in $(seq 40); do
        [ -z "$(question_window)" ] && return 0
        sleep 0.05
    done
    fail "Return did not answer the question"
}

q=$(play_to_question)
title=$(xdotool getwindowname "$q")
[ "$title" = "Complimenti!" ] && fail "a first deal won by plain sweeps: run again"
check_question "$q" "Ce la puoi ancora fare....." question_attempt2.png
answer_yes "$q"
kill -0 $game || fail "Yes at the second attempt ended the game"

q=$(play_to_question)
title=$(xdotool getwindowname "$q")
if [ "$title" = "Ce la puoi ancora fare....." ]; then
    check_question "$q" "$title" question_attempt3.png
    answer_yes "$q"
    q=$(play_to_question)
    title=$(xdotool getwindowname "$q")
fi
shot=question_$([ "$title" = "Complimenti!" ] && echo won || echo lost).png
check_question "$q" "$title" "$shot"
answer_yes "$q"
sleep 0.5
import -window root "$shots/after_questions.png"
[ -z "$(gaps_filled "$shots/after_questions.png")" ] || fail "Yes at 'Altra partita?' dealt no new game"

# copy_position: the position the game's Ctrl+C puts on the clipboard.
copy_position() {
    xdotool windowactivate --sync "$win" key ctrl+c
    xclip -o -selection clipboard
}

# click_card CARD: clicks the card where the copied position has it.
click_card() {
    local row col x y
    read -r row col < <(copy_position | awk -v card="$1" '{ for (c = 1; c <= NF; c++) if ($c == card) print NR, c }')
    [ -n "$row" ] || fail "card $1 is not in the copied position"
    read -r x y < <(cell_centre "$row" "$col")
    xdotool mousemove "$x" "$y" click 1
}

clicks=""
for deal in $(seq 10); do
    xdotool windowactivate --sync "$win" key ctrl+c
    if answer=$("$solver" --clipboard --budget-ms 3000); then
        clicks=$(sed -n 2p <<<"$answer")
        break
    fi
    xdotool windowactivate --sync "$win" key F2
    sleep 0.3
done
[ -n "$clicks" ] || fail "the solver found no win in ten deals"
echo "deal $deal: a win in $(wc -w <<<"$clicks") clicks"
for card in $clicks; do click_card "$card"; done
q=""
for i in $(seq 40); do
    q=$(question_window)
    [ -n "$q" ] && break
    sleep 0.05
done
[ -n "$q" ] || fail "no question after the solver's clicks"
check_question "$q" "Complimenti!" question_won.png
answer_yes "$q"

xdotool windowactivate --sync "$win" key alt+F4
status=0
wait $game || status=$?
[ "$status" -eq 0 ] || fail "exit code $status after closing the window"
echo "questions e2e passed; screenshots in $shots"
