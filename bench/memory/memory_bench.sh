#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game's memory and start-up CPU against the empty window with the game's menus: PSS and
# private memory (USS) 5 s after the start, from /proc/PID/smaps_rollup, the threads then, and
# the CPU (user + system) spent in the first 2 s. RUNS interleaved runs of each program; each
# build given is one more program of the same run, so a before and an after share the hour.
# Usage: memory_bench.sh [-n RUNS] BUILD_DIR [BUILD_DIR...]
source "$(dirname "$0")/../../tests/e2e/lib.sh"
runs=10
if [ "${1:-}" = -n ]; then
    runs=$2
    shift 2
fi
[ $# -ge 1 ] || fail "usage: memory_bench.sh [-n RUNS] BUILD_DIR [BUILD_DIR...]"
builds=()
for b in "$@"; do builds+=("$(cd "$b" && pwd)"); done

start_display 1280x1024
export HOME=$e2e_scratch/home SDL_AUDIODRIVER=dummy
mkdir "$HOME"
# On a desktop other programs map the toolkit's libraries too. A program alone counts the
# pages of Qt that it has read as its private ones, so its USS would change with whatever else
# happens to run (by 16 MB here): a neighbour window keeps them shared, as a desktop does.
"${builds[0]}/bench/startup/empty_window" menus 2>/dev/null &
e2e_pids+=($!)
wait_window empty >/dev/null

# sample NAME DIR PROGRAM [ARGS...]: two runs; appends "cpu pss uss threads" to
# $e2e_scratch/NAME. The first run ends after 2 s, and the CPU it used (user + system, every
# thread's, in microseconds from its resource usage) is the start-up's: /proc/PID/stat counts
# in ticks of 10 ms, too coarse for a window that starts in one or two. The second is read 5 s
# after its start.
sample() {
    local name=$1 dir=$2 pid cpu TIMEFORMAT='%3U %3S'
    shift 2
    cpu=$({ time (
        cd "$dir"
        "$@" >/dev/null 2>&1 &
        pid=$!
        sleep 2
        kill -KILL "$pid"
        wait "$pid" 2>/dev/null || true # without the shell's note that it was killed
    ); } 2>&1 | awk '{print $1 + $2}')
    (cd "$dir" && exec "$@" 2>/dev/null) &
    pid=$!
    sleep 5
    awk -v cpu="$cpu" '
        /^Pss:/ { pss = $2 } /^Private_(Clean|Dirty):/ { uss += $2 }
        /^Threads:/ { threads = $2 }
        END { printf "%s %.1f %.1f %d\n", cpu, pss / 1024, uss / 1024, threads }' \
        /proc/$pid/smaps_rollup /proc/$pid/status >>"$e2e_scratch/$name"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

names=()
for build in "${builds[@]}"; do names+=("$(basename "$(dirname "$build")")/$(basename "$build")"); done
for i in $(seq "$runs"); do
    for k in "${!builds[@]}"; do
        sample "game$k" "${builds[$k]}/dist" ./tolvenare.exe
    done
    sample menus "${builds[0]}" bench/startup/empty_window menus
done

median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
column_median() { awk -v c="$2" '{print $c}' "$e2e_scratch/$1" | median; }
report() {
    printf "%-30s cpu 2 s %6.3f s  PSS %5.1f MB  USS %5.1f MB  threads %s\n" "$2" \
        "$(column_median "$1" 1)" "$(column_median "$1" 2)" "$(column_median "$1" 3)" \
        "$(column_median "$1" 4)"
}
echo "medians of $runs runs"
report menus "empty window with menus"
m_cpu=$(column_median menus 1)
m_pss=$(column_median menus 2)
for k in "${!builds[@]}"; do
    report "game$k" "${names[$k]}"
    awk -v c="$(column_median "game$k" 1)" -v p="$(column_median "game$k" 2)" -v mc="$m_cpu" -v mp="$m_pss" \
        'BEGIN { printf "%-30s cpu 2 s / window %.1f (target 2)  PSS / window %.2f (target 2)\n", "", (mc > 0 ? c / mc : 0), p / mp }'
done
