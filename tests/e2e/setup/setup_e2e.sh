#!/usr/bin/env bash
# The real installer from the media folder MEDIA in a throw-away home, answered through the
# keyboard: a first run answered No, a second one over it answered Yes, then the installed game
# started the way the desktop launcher starts it. Screenshots go to SHOTS.
# Usage: setup_e2e.sh MEDIA SHOTS
source "$(dirname "$0")/../lib.sh"
media=$(realpath "$1")
shots=$2
mkdir -p "$shots"

files=(bump.mid 10carte.mid carta.wav tolvenare.hlp mci32.ocx vb5stkit.dll tolvenare.exe)
missing=()
for f in setup "${files[@]}"; do [ -e "$media/$f" ] || missing+=("$f"); done
if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIP: not built into the media folder yet: ${missing[*]}"
    exit 77
fi

home=$e2e_scratch/home
mkdir "$home"
export HOME=$home
unset XDG_CONFIG_HOME
start_display 1920x1080

# next_box PREVIOUS: the id of the installer's message box that follows box PREVIOUS.
next_box() {
    local id i
    for i in $(seq 200); do
        id=$(xdotool search --onlyvisible --name '^Installazione$' 2>/dev/null | grep -vx "$1" |
            head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    fail "no message box after box '$1'"
}

# press BOX KEY: sends KEY to message box BOX as typed on the keyboard.
press() {
    xdotool windowactivate --sync "$1" >/dev/null
    xdotool key "$2"
}

# finished PID: the installer ended by itself with exit code 0.
finished() {
    local i
    for i in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$1" 2>/dev/null && fail "setup still running after its last message box"
    wait "$1" || fail "setup ended with code $?"
}

# mean_colour IMAGE X Y: the mean colour of the 4 x 4 pixels from (X, Y) on, as r,g,b.
mean_colour() {
    convert "$1" -crop "4x4+$2+$3" +repage \
        -format "%[fx:int(255*mean.r)],%[fx:int(255*mean.g)],%[fx:int(255*mean.b)]" info:
}

check_layout() {
    local f installed
    for f in "${files[@]}"; do
        installed=$home/solitari/$f
        [ "$f" = mci32.ocx ] && installed=$home/.local/lib/mci32.ocx
        cmp -s "$media/$f" "$installed" || fail "$installed differs from $media/$f"
    done
    [ "$(ls "$home/solitari" | wc -l)" -eq 6 ] || fail "unexpected files in solitari: $(ls "$home/solitari")"
    [ -x "$home/solitari/tolvenare.exe" ] || fail "the installed game is not executable"
}

# check_dial SHOT WINDOW: the turn is complete in the screenshot: the ring red all round, the
# last band (359 to 360 degrees, just below 3 o'clock) included, around the black disc.
check_dial() {
    local shot=$1 left top width height cx cy r point colour
    xprop -id "$2" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT || fail "not maximized"
    left=$(xwininfo -id "$2" | sed -n 's/.*Absolute upper-left X: *//p')
    top=$(xwininfo -id "$2" | sed -n 's/.*Absolute upper-left Y: *//p')
    width=$(xwininfo -id "$2" | sed -n 's/.*Width: *//p')
    height=$(xwininfo -id "$2" | sed -n 's/.*Height: *//p')
    cx=$((left + width / 2)) cy=$((top + height / 2)) r=$((height / 3 - width / 40))
    for point in "$((cx + r)) $((cy - 20))" "$cx $((cy - r))" "$((cx - r)) $cy" "$cx $((cy + r))" \
        "$((cx + r)) $((cy + 1))"; do
        colour=$(mean_colour "$shot" $point)
        [[ "$colour" =~ ^([0-9]+),([0-9]+),([0-9]+)$ ]] &&
            [ "${BASH_REMATCH[1]}" -gt 30 ] && [ "${BASH_REMATCH[2]}" -eq 0 ] ||
            fail "ring not red at $point: $colour"
    done
    colour=$(mean_colour "$shot" $((cx - 100)) $((cy + 100)))
    [ "$colour" = "0,0,0" ] || fail "disc not black: $colour"
}

cd "$media"

echo "== first install, answered No"
./setup & pid=$!
main=$(wait_window 'Installazione di "Ferlanzo"')
box=$(next_box none)
import -window root "$shots/setup-dial.png"
check_dial "$shots/setup-dial.png" "$main"
press "$box" Escape
copied=$(next_box "$box")
press "$copied" Return
done_box=$(next_box "$copied")
press "$done_box" Return
finished $pid
check_layout
[ ! -e "$home/Desktop" ] || fail "a desktop folder after No"

echo "== second run over the install, answered Yes"
echo "old" >"$home/solitari/bump.mid"
./setup & pid=$!
box=$(next_box none)
press "$box" Return
done_box=$(next_box "$box")
press "$done_box" Return
finished $pid
check_layout
launcher=$home/Desktop/Tolvenare.desktop
[ -x "$launcher" ] || fail "no executable launcher on the desktop"
expected="[Desktop Entry]
Type=Application
Name=Tolvenare
Exec=\"$home/solitari/tolvenare.exe\"
Path=$home/solitari"
[ "$(cat "$launcher")" = "$expected" ] || fail "launcher reads: $(cat "$launcher")"

echo "== the game, started as the launcher starts it"
exec_line=$(sed -n 's/^Exec=//p' "$launcher")
work_dir=$(sed -n 's/^Path=//p' "$launcher")
eval "set -- $exec_line"
(cd "$work_dir" && exec "$@") & game=$!
e2e_pids+=($game)
wait_window 'Orvalisco - Tolvenare a dieci carte' >/dev/null || fail "the installed game shows no window"
[ "$(readlink /proc/$game/cwd)" = "$home/solitari" ] || fail "the game runs in $(readlink /proc/$game/cwd)"
import -window root "$shots/setup-game.png"
kill $game
wait $game 2>/dev/null || true

echo "setup e2e passed"
