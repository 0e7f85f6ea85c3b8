# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the bad files the game and the installer must survive. Source it; each function
# writes one file (or FIFO, or link) at the path it is given. Nothing here is committed as a
# binary: the bytes are spelled out below.

# le16/le32/be32 VALUE: the bytes of VALUE as printf escapes.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
be32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 >> 24 & 255)) $(($1 >> 16 & 255)) $(($1 >> 8 & 255)) $(($1 & 255)); }

# repeated FILE BYTES COUNT: writes the printf escapes BYTES COUNT times (COUNT a power of 2).
repeated() {
    printf "$2" >"$1"
    local n=1
    while [ "$n" -lt "$3" ]; do
        cat "$1" "$1" >"$1.double"
        mv "$1.double" "$1"
        n=$((n * 2))
    done
}

# wave FILE RATE SAMPLES: a well-formed 8-bit mono RIFF/WAVE file at RATE Hz.
wave() {
    printf "RIFF$(le32 $((36 + $3)))WAVEfmt $(le32 16)$(le16 1)$(le16 1)$(le32 "$2")$(le32 "$2")$(le16 1)$(le16 8)data$(le32 "$3")" >"$1"
    head -c "$3" /dev/zero | tr '\0' '\200' >>"$1"
}

# midi_chord FILE NOTES: a format-0 MIDI file whose one track starts 1 + NOTES notes (NOTES a
# power of 2) on its first tick, with running status, then ends.
midi_chord() {
    repeated "$1.events" '\x00\x3c\x40' "$2"
    local length=$((4 + 3 * $2 + 4))
    printf "MThd$(be32 6)\\x00\\x00\\x00\\x01\\x00\\x60MTrk$(be32 $length)\\x00\\x90\\x3c\\x40" >"$1"
    cat "$1.events" >>"$1"
    rm "$1.events"
    printf '\x00\xff\x2f\x00' >>"$1"
}
