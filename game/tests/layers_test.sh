#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The game's layers as their include lines show them. game/ is the include root of every layer,
# so a header from a layer above compiles wherever it is included, and only a link line added
# for it would tell: the rules include no toolkit and nothing of the window, the sound, the
# help, the platform or the solver; the window, the sound and the help nothing of the solver.
set -eu
cd "$1"
status=0

# forbid PATTERN WHAT FOLDER...: no include line in the folders' sources matches PATTERN.
forbid() {
    pattern=$1 what=$2
    shift 2
    for folder in "$@"; do
        if ! grep -rqE '^#include ' "$folder"; then
            echo "$folder: no include line found; has the layer moved?"
            status=1
        fi
        if found=$(grep -rnE "^#include [<\"]($pattern)" "$folder"); then
            echo "$found"
            echo "^ $folder includes $what"
            status=1
        fi
    done
}

forbid 'Q|window/|sound/|help/|platform/|mci32/|analysis/' \
    'the toolkit, a layer above or the solver' game/rules
forbid 'analysis/' 'the solver' game/window game/sound game/help game/main.cpp
exit $status
