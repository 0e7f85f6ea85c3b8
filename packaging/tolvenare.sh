#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the game from its data folder, where it finds its sound files and its help by their
# bare names. Both folders are found from this command's own place, PREFIX/games.
prefix=$(dirname "$(dirname "$(readlink -f "$0")")")
cd "$prefix/share/games/tolvenare" || exit 1
exec "$prefix/lib/tolvenare/tolvenare.exe"
