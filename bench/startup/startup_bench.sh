#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time of the game against an empty Qt window, side by side in one run: from process
# start to the first deal painted, and to the empty window painted. A third program, the empty
# window with the game's menu bar, shows what any window with some text pays on top.
# Usage: startup_bench.sh BUILD_DIR [RUNS]
source "$(dirname "$0")/../../tests/e2e/lib.sh"
build=$(cd "$1" && pwd)
runs=${2:-15}
probe=$build/bench/startup/first_paint
empty=$build/bench/startup/empty_window

start_display 1280x1024
home=$e2e_scratch/home
mkdir "$home"
export HOME=$home SDL_AUDIODRIVER=dummy
cd "$build/dist"

# Find a point inside the card of the top-left cell: the tableau starts under the menu bar,
# 3 pixels in.
./tolvenare.exe 2>/dev/null &
game=$!
win=$(wait_window "Orvalisco - Tolvenare a dieci carte")
sleep 1
info=$(xwininfo -id "$win")
X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
import -window root "$e2e_scratch/calibration.png"
px=$((X + 3))
py=""
for dy in $(seq 0 60); do
    p=$(convert "$e2e_scratch/calibration.png" -format "%[pixel:p{$((X + 525)),$((Y + dy))}]" info:)
    [ "$p" = "srgb(64,0,0)" ] && { py=$((Y + dy + 3)); break; }
done
kill $game; wait $game 2>/dev/null || true
[ -n "$py" ] || fail "tableau not found"
sleep 0.5
echo "probe point $px,$py"

game_ms=()
empty_ms=()
menus_ms=()
for i in $(seq "$runs"); do
    game_ms+=("$("$probe" "$px" "$py" ./tolvenare.exe)")
    empty_ms+=("$("$probe" "$px" "$py" "$empty")")
    menus_ms+=("$("$probe" "$px" "$py" "$empty" menus)")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
echo "game               (ms): ${game_ms[*]}"
echo "empty window       (ms): ${empty_ms[*]}"
echo "empty window, menus (ms): ${menus_ms[*]}"
g=$(median "${game_ms[@]}")
e=$(median "${empty_ms[@]}")
m=$(median "${menus_ms[@]}")
echo "median: game $g ms, empty window $e ms, empty window with menus $m ms"
echo "game / empty window $(ratio "$g" "$e") (target 1.30); game / empty window with menus $(ratio "$g" "$m")"
