#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tolvenare-analisi as a user meets it: positions on standard input, the verdict, the exit
# status, the refusals and the reproducible statistics.
set -euo pipefail
solver=$1
version=$2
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

# The clicks again by the names the game's tooltips show, in the same order.
declare -A names=([1]="Asso di Bastoni" [12]="2 di Coppe" [10]="10 di Bastoni" [20]="10 di Coppe"
    [30]="10 di Denari" [40]="10 di Spade")
named() {
    local name=$1 expected="" card
    for card in $(sed -n 2p "$scratch/$name.out"); do
        expected+="${expected:+, }${names[$card]}"
    done
    [ "$(sed -n 3p "$scratch/$name.out")" = "$expected" ] ||
        fail "$name: names: $(cat "$scratch/$name.out")"
}
named near
# An ace to its place and a two beside its ace.
run acetwo <<<"$(sed '1s/^.*$/ 0  2  3  4  5  6  7  8  9 10  1/; 2s/^.*$/11  0 13 14 15 16 17 18 19 20 12/' <<<"$won")"
[ "$(status acetwo)" = 0 ] || fail "ace and two: status $(status acetwo)"
[ "$(sed -n 2p "$scratch/acetwo.out" | tr ' ' '\n' | sort -n | xargs)" = "1 12" ] ||
    fail "ace and two: $(cat "$scratch/acetwo.out")"
named acetwo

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
    grep -qF -- "$expected" "$scratch/$name.err" || fail "$name: $(cat "$scratch/$name.err")"
}
run fewgaps <<<"${tens/40  0/40  1}"
refused fewgaps "riga 4, colonna 5: 3 caselle vuote invece di 4: la carta 1 compare due volte"
run duplicate <<<"${tens/39/38}"
refused duplicate "riga 4, colonna 31: la carta 38 compare due volte (anche a riga 4, colonna 28)"
run card41 <<<"${tens/29/41}"
refused card41 "riga 3, colonna 31: 41 non è una carta"
run text <<<"${tens/15/xv}"
refused text "riga 2, colonna 19: \"xv\" non è un numero"

# Hostile input and options: each refused with status 3 and one line, never read to its end,
# never wrapped into another value.
# refuses NAME MESSAGE INPUT [ARGS...]: INPUT is a command whose output is the standard input.
refuses() {
    local name=$1 message=$2 input=$3
    shift 3
    run "$name" "$@" < <($input)
    refused "$name" "$message"
}
nothing() { true; }
blank_lines() { head -c 50000000 /dev/zero | tr '\0' '\n'; }
long_line() { head -c 100000 /dev/zero | tr '\0' 7; }
padded() { # the won position and blank lines, 4096 bytes in all, then $1 bytes more
    printf '%s\n' "$won"
    head -c $((4096 - ${#won} - 1 + $1)) /dev/zero | tr '\0' '\n'
}
padded_over() { padded 1; }
too_long="testo troppo lungo per una posizione, che sta in 4096 byte"
numbers="vuole un numero intero da"
refuses yes "riga 2049, colonna 1: $too_long" yes
refuses blank_lines "riga 4097, colonna 1: $too_long" blank_lines
refuses long_line "riga 1, colonna 4097: $too_long" long_line
refuses padded_over "riga $((4096 - ${#won} + 4)), colonna 1: $too_long" padded_over
refuses empty "riga 1, colonna 1: riga vuota o mancante" nothing
refuses threads_wrap "--threads $numbers 1 a 1024" nothing --stats 2 --threads 4294967296
refuses threads_0 "--threads $numbers 1 a 1024" nothing --stats 2 --threads 0
refuses threads_many "--threads $numbers 1 a 1024" nothing --stats 2 --threads 1025
refuses budget_huge "--budget-ms $numbers 0 a 2592000000" nothing --budget-ms 9223372036855
refuses memory_wrap "--memory-mb $numbers 0 a 1048576" nothing --memory-mb 17592186044416
refuses stats_0 "--stats $numbers 1 a 18446744073709551615" nothing --stats 0
refuses stats_2_64 "--stats $numbers 1 a 18446744073709551615" nothing --stats 18446744073709551616
refuses seed_minus "--seed $numbers 0 a 18446744073709551615" nothing --stats 1 --seed -1
refuses budget_none "--budget-ms $numbers" nothing --budget-ms
refuses budget_text "--budget-ms $numbers" nothing --budget-ms 12abc
refuses player_none "--player vuole random, greedy o strong" nothing --stats 1 --player
refuses player_clever "--player vuole random, greedy o strong" nothing --stats 10 --player clever
refuses unknown "opzione sconosciuta: --frobnicate" nothing --frobnicate
# 4096 bytes are still a position.
run padded < <(padded 0)
[ "$(status padded)" = 0 ] || fail "4096 bytes: status $(status padded): $(cat "$scratch/padded.err")"

# --help and --version answer on standard output, and nothing else runs.
run help --budget-ms 5 --help
[ "$(status help)" = 0 ] || fail "--help: status $(status help)"
[ ! -s "$scratch/help.err" ] || fail "--help: $(cat "$scratch/help.err")"
grep -q '^uso: tolvenare-analisi ' "$scratch/help.out" || fail "--help: $(cat "$scratch/help.out")"
run version --version
[ "$(status version)" = 0 ] || fail "--version: status $(status version)"
[ "$(cat "$scratch/version.out")" = "tolvenare-analisi $version" ] ||
    fail "--version: $(cat "$scratch/version.out")"
[ ! -s "$scratch/version.err" ] || fail "--version: $(cat "$scratch/version.err")"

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


# When the machine runs out before the solver's limits: an answer, never an abort. Under the
# sanitizers an address-space limit leaves no room for their shadow memory.
if [ "${SANITIZED:-0}" != 1 ]; then
    # limited KILOBYTES NAME [ARGS...]: run under an address-space limit.
    limited() {
        local kilobytes=$1
        shift
        (
            ulimit -v "$kilobytes"
            run "$@"
        )
    }
    # The deal's proof reaches about 3 million positions: more than 100 MB leave room for.
    limited 100000 tight --memory-mb 4096 <<<"$deal"
    [ "$(status tight)" = 2 ] || fail "memory limit: status $(status tight): $(cat "$scratch/tight.err")"
    [ "$(cat "$scratch/tight.out")" = incerto ] || fail "memory limit: $(cat "$scratch/tight.out")"
    # Fewer threads start than asked for: those that do play every game, and alike.
    limited 1000000 crowd --stats 3000 --player random --seed 5 --threads 1000
    [ "$(status crowd)" = 0 ] || fail "1000 threads: status $(status crowd): $(cat "$scratch/crowd.err")"
    cmp -s "$scratch/stats1.out" "$scratch/crowd.out" || fail "1000 threads: $(cat "$scratch/crowd.out")"
fi
echo PASS
