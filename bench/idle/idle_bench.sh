#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the game costs while the player only looks at it: CPU seconds and context switches per
# thread over a quiet span, in three states of the music (playing, stopped from the strip,
# ended), against the empty window with the game's menus. Each build given is measured in
# the same run, one after the other, so that a before and an after share the machine's hour.
# Usage: idle_bench.sh [-s SECONDS] BUILD_DIR [BUILD_DIR...]
source "$(dirname "$0")/../../tests/e2e/lib.sh"
span=60
if [ "${1:-}" = -s ]; then
    span=$2
    shift 2
fi
[ $# -ge 1 ] || fail "usage: idle_bench.sh [-s SECONDS] BUILD_DIR [BUILD_DIR...]"
builds=()
for b in "$@"; do builds+=("$(cd "$b" && pwd)"); done
menus=${builds[0]}/bench/startup/empty_window
settle=5

start_display 1280x1024
export HOME=$e2e_scratch/home SDL_AUDIODRIVER=dummy
mkdir "$HOME"

# tid, name, nanoseconds on a CPU and context switches of every thread of a process.
threads() {
    local task comm ns sw
    for task in /proc/"$1"/task/*; do
        comm=$(tr ' ' _ <"$task/comm") || continue
        ns=$(cut -d' ' -f1 "$task/schedstat") || continue
        sw=$(awk '/ctxt_switches/ {n += $2} END {print n}' "$task/status") || continue
        echo "${task##*/} $comm $ns $sw"
    done
}

# measure LABEL PID: the difference over the span, per thread and in all; the threads whose
# name starts with SDLAudio are the audio path.
measure() {
    local label=$1 pid=$2 before after
    before=$(threads "$pid")
    sleep "$span"
    after=$(threads "$pid")
    awk -v label="$label" -v span="$span" '
        NR == FNR { cpu[$1] = $3; sw[$1] = $4; next }
        {
            dcpu = ($3 - cpu[$1]) / 1e9; dsw = $4 - sw[$1]
            total += dcpu; switches += dsw
            if ($2 ~ /^SDLAudio/) { audio += dcpu; audiosw += dsw; audiothreads++ }
            if (dcpu > 0 || dsw > 0) detail = detail sprintf(" %s:%.3fs/%d", $2, dcpu, dsw)
        }
        END {
            printf "%-34s cpu %6.3f s  %5.2f %%  wake-ups %6.1f/s  audio threads %d: cpu %.2f s, %d switches |%s\n",
                label, total, 100 * total / span, switches / span, audiothreads, audio, audiosw, detail
        }' <(echo "$before") <(echo "$after")
}

# Where the strip's Stop button is: the strip lies at (672, 4608) twips, 6348 x 588, in the
# client area under the menu bar; Stop is its right-hand third.
stop_button() {
    local win=$1 info x y dy p
    info=$(xwininfo -id "$win")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    import -window root "$e2e_scratch/shot.png"
    for dy in $(seq 0 60); do
        p=$(convert "$e2e_scratch/shot.png" -format "%[pixel:p{$((x + 525)),$((y + dy))}]" info:)
        [ "$p" = "srgb(64,0,0)" ] && break
    done
    echo "$((x + (672 + 6348 * 5 / 6) / 15)) $((y + dy + (4608 + 588 / 2) / 15))"
}

# game BUILD STATE: starts the game from a copy of the build's media folder, brings the music
# into STATE, waits until settle seconds after the start and measures.
game() {
    local build=$1 state=$2 media=$e2e_scratch/media pid win
    rm -rf "$media"
    cp -r "$build/dist" "$media"
    # The four-second win tune as the music: it has ended long before the span begins.
    [ "$state" = ended ] && cp "$media/bump.mid" "$media/10carte.mid"
    (cd "$media" && exec ./tolvenare.exe 2>/dev/null) &
    pid=$!
    win=$(wait_window "Orvalisco - Tolvenare a dieci carte")
    if [ "$state" = stopped ]; then
        sleep 2
        xdotool mousemove $(stop_button "$win") click 1 mousemove 0 0
    fi
    sleep "$settle"
    measure "$(basename "$(dirname "$build")")/$(basename "$build") music $state" "$pid"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

for state in playing stopped ended; do
    for build in "${builds[@]}"; do game "$build" "$state"; done
done
"$menus" menus &
pid=$!
wait_window empty >/dev/null
sleep "$settle"
measure "empty window with menus" "$pid"
kill "$pid"
wait "$pid" 2>/dev/null || true
