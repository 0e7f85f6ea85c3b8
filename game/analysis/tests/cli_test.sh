#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tolvenare-analisi as a user meets it: positions on standard input, the verdict, the exit
# status, the refusals and the reproducible statistics.
set -euo pipefail
solver=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run NAME [ARGS...] < INPUT: runs the solver, keeps stdout, stderr and the status.
run() {
    local name=$1
    shift
    set +e
    "$solver" "$@" >"$scratch/$name.out" 2>"$scratch/$name.err"
    echo $? >"$scratch/$name.status"
    set -e
}
status() { cat "$scratch/$1.status"; }

# The won position: nothing to click.
won=' 1  2  3  4  5  6  7  8  9 10  0
11 12 13 14 15 16 17 18 19 20  0
21 22 23 24 25 26 27 28 29 30  0
31 32 33 34 35 36 37 38 39 40  0'
run won <<<"$won"
[ "$(status won)" = 0 ] || fail "won position: status $(status won)"
[ "$(head -n 1 "$scratch/won.out")" = vincibile ] || fail "won position: $(cat "$scratch/won.out")"

# Each ten one step from its place: the four tens, in any order, win.
near="${won//10  0/ 0 10}"
near="${near//20  0/ 0 20}"
near="${near//30  0/ 0 30}"
near="${near//40  0/ 0 40}"
run near <<<"$near"
[ "$(status near)" = 0 ] || fail "near win: status $(status near)"
[ "$(sed -n 2p "$scratch/near.out" | tr ' ' '\n' | sort -n | xargs)" = "10 20 30 40" ] ||
    fail "near win: $(cat "$scratch/near.out")"

run json --json <<<"$near"
grep -Eq '^\{"verdict": "winnable", "clicks": \[[1-4]0(,[1-4]0){3}\], "positions": [0-9]+, "ms": [0-9]+\}$' \
    "$scratch/json.out" || fail "json: $(cat "$scratch/json.out")"

# The four tens in column 1: no card can ever move.
tens='10  0  1  2  3  4  5  6  7  8  9
20  0 11 12 13 14 15 16 17 18 19
30  0 21 22 23 24 25 26 27 28 29
40  0 31 32 33 34 35 36 37 38 39'
run tens <<<"$tens"
[ "$(status tens)" = 1 ] || fail "four tens: status $(status tens)"
[ "$(cat "$scratch/tens.out")" = "non vincibile" ] || fail "four tens: $(cat "$scratch/tens.out")"
run tensjson --json <<<"$tens"
grep -q '"verdict": "unwinnable", "clicks": \[\]' "$scratch/tensjson.out" || fail "four tens json"

# A first deal too big to search in no time at all.
deal=' 7  0 33 12 25  1 38 19 30  4 22
16  0 27  9 35 21  3 40 14 28 11
36  0  5 18 31 24 10 39  2 15 29
23  0 13 34  8 20 37 26 32  6 17'
run unsure --budget-ms 0 <<<"$deal"
[ "$(status unsure)" = 2 ] || fail "no budget: status $(status unsure)"
[ "$(cat "$scratch/unsure.out")" = incerto ] || fail "no budget: $(cat "$scratch/unsure.out")"

# Bad input: status 3, nothing on stdout, one line on stderr naming line and column.
refused() {
    local name=$1 expected=$2
    [ "$(status "$name")" = 3 ] || fail "$name: status $(status "$name")"
    [ ! -s "$scratch/$name.out" ] || fail "$name: printed $(cat "$scratch/$name.out")"
    [ "$(wc -l <"$scratch/$name.err")" = 1 ] || fail "$name: $(cat "$scratch/$name.err")"
    grep -qF "$expected" "$scratch/$name.err" || fail "$name: $(cat "$scratch/$name.err")"
}
run fewgaps <<<"${tens/40  0/40  1}"
refused fewgaps "riga 4, colonna 5: 3 caselle vuote invece di 4: la carta 1 compare due volte"
run duplicate <<<"${tens/39/38}"
refused duplicate "riga 4, colonna 31: la carta 38 compare due volte (anche a riga 4, colonna 28)"
run card41 <<<"${tens/29/41}"
refused card41 "riga 3, colonna 31: 41 non è una carta"
run text <<<"${tens/15/xv}"
refused text "riga 2, colonna 19: \"xv\" non è un numero"

# The statistics: the same figures for the same seed, whatever the number of threads.
run stats1 --stats 3000 --player random --seed 5 --threads 1
run stats2 --stats 3000 --player random --seed 5 --threads 3
[ "$(status stats1)" = 0 ] || fail "stats: status $(status stats1): $(cat "$scratch/stats1.err")"
cmp -s "$scratch/stats1.out" "$scratch/stats2.out" || fail "stats differ between runs"
grep -Eq '^vinte in tutto: +[0-9.]+ % \[[0-9.]+ %, [0-9.]+ %\]$' "$scratch/stats1.out" ||
    fail "stats: $(cat "$scratch/stats1.out")"
run greedy1 --stats 3000 --player greedy --seed 5
run greedy2 --stats 3000 --player greedy --seed 5
cmp -s "$scratch/greedy1.out" "$scratch/greedy2.out" || fail "greedy stats differ between runs"
cmp -s "$scratch/stats1.out" "$scratch/greedy1.out" && fail "random and greedy play alike"

run badplayer --stats 10 --player clever
[ "$(status badplayer)" = 3 ] || fail "unknown player accepted"
echo PASS
