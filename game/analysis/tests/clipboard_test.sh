#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tolvenare-analisi --clipboard on a real X display: the position another program put on the
# clipboard is read and answered as if it came on standard input.
set -euo pipefail
solver=$1
owner=$2
source "$(dirname "$0")/../../../tests/e2e/lib.sh"
start_display 640x480

near=' 1  2  3  4  5  6  7  8  9  0 10
11 12 13 14 15 16 17 18 19  0 20
21 22 23 24 25 26 27 28 29 30  0
31 32 33 34 35 36 37 38 39 40  0'
mkfifo "$e2e_scratch/ready"
QT_QPA_PLATFORM=xcb "$owner" <<<"$near" >"$e2e_scratch/ready" &
e2e_pids+=($!)
read -r -t 10 line <"$e2e_scratch/ready" || fail "the clipboard owner did not start"
[ "$line" = ready ] || fail "clipboard owner: $line"

set +e
QT_QPA_PLATFORM=xcb "$solver" --clipboard >"$e2e_scratch/out" 2>"$e2e_scratch/err"
status=$?
set -e
[ "$status" = 0 ] || fail "status $status: $(cat "$e2e_scratch/err")"
[ "$(head -n 1 "$e2e_scratch/out")" = vincibile ] || fail "$(cat "$e2e_scratch/out")"
[ "$(sed -n 2p "$e2e_scratch/out" | tr ' ' '\n' | sort -n | xargs)" = "10 20" ] ||
    fail "clicks: $(cat "$e2e_scratch/out")"

# Without a display there is nothing to read: a clear refusal, not a crash.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$solver" --clipboard >/dev/null 2>"$e2e_scratch/err"
status=$?
set -e
[ "$status" = 3 ] || fail "no display: status $status"
grep -q "nessuno schermo" "$e2e_scratch/err" || fail "no display: $(cat "$e2e_scratch/err")"

# clipboard_refused NAME MESSAGE DISPLAY: status 3 and one line on standard error, in time.
clipboard_refused() {
    local name=$1 message=$2
    set +e
    DISPLAY=$3 QT_QPA_PLATFORM=xcb timeout 30 "$solver" --clipboard >"$e2e_scratch/out" \
        2>"$e2e_scratch/err"
    status=$?
    set -e
    [ "$status" = 3 ] || fail "$name: status $status: $(cat "$e2e_scratch/err")"
    [ ! -s "$e2e_scratch/out" ] || fail "$name: printed $(cat "$e2e_scratch/out")"
    [ "$(wc -l <"$e2e_scratch/err")" = 1 ] || fail "$name: $(cat "$e2e_scratch/err")"
    grep -qF "$message" "$e2e_scratch/err" || fail "$name: $(cat "$e2e_scratch/err")"
}
# A display where no server listens.
clipboard_refused unreachable "impossibile aprire lo schermo" "$e2e_scratch/no-server:0"
# A server that takes the connection and never answers: stopped, the kernel still accepts.
kill -STOP "${e2e_pids[0]}"
clipboard_refused stopped "lo schermo non risponde" "$DISPLAY"
kill -CONT "${e2e_pids[0]}"
echo PASS
