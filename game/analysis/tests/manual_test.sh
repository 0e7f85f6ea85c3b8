#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page of tolvenare-analisi as man-db reads it: its name line, a rendering without
# warnings, the program's version, and every option the program's --help names.
set -euo pipefail
solver=$1
page=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

whatis=$(lexgrog "$page") || fail "lexgrog cannot read the name line: $whatis"
[[ "$whatis" == *'"tolvenare-analisi - '* ]] || fail "lexgrog: $whatis"

warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns: $warnings"
text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)

version=$("$solver" --version)
[[ "$text" == *"Tolvenare ${version#tolvenare-analisi }"* ]] || fail "the page is not of $version"

options=$("$solver" --help | grep -oE -- '--[a-z-]+' | sort -u)
[ -n "$options" ] || fail "--help names no option"
for option in $options; do
    grep -qE -- "^ +$option( |\$)" <<<"$text" || fail "the page does not describe $option"
done
echo PASS
