#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the installer on a maximized 1920 x 1080 Xvfb screen with openbox, RUNS times each:
# the drawing benchmark (opening picture, copies, the dial's 360 steps, the whole run), then the
# real setup from MEDIA, from its start to its question on the screen.
# Usage: bench.sh BUILD_DIR [RUNS]
source "$(dirname "$0")/../../tests/e2e/lib.sh"
build=$(realpath "$1")
runs=${2:-5}
start_display 1920x1080
cd "$build/dist"

echo "== drawing benchmark"
for run in $(seq "$runs"); do
    HOME=$(mktemp -d -p "$e2e_scratch") "$build/bench/setup/setup_dial_bench" 2>/dev/null
done

echo "== setup, from its start to the question"
for run in $(seq "$runs"); do
    start=$(date +%s%N)
    HOME=$(mktemp -d -p "$e2e_scratch") ./setup 2>/dev/null &
    pid=$!
    until xdotool search --onlyvisible --name '^Installazione$' >/dev/null 2>&1; do sleep 0.005; done
    echo "question after $((($(date +%s%N) - start) / 1000000)) ms"
    kill $pid
    wait $pid 2>/dev/null || true
done
