#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real installer from the media folder MEDIA in throw-away homes on a 1024 x 768 screen
# with openbox, answered through the keyboard: a first run answered No (its fixed window, its
# finished dial, its boxes, a question only its buttons answer), a second one over it answered
# Yes (the launcher and its icon), a launcher that cannot be written, a user-dirs.dirs that is
# a FIFO, a missing file (the opening picture and the error box, exit status 1), a home whose
# path needs quoting with a game that lost its execute bit (started through GLib's launcher),
# and the game from the media folder in an empty home. Screenshots go to SHOTS.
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

unset XDG_CONFIG_HOME XDG_DATA_HOME
start_display 1024x768
game_title='Orvalisco - Tolvenare a dieci carte'

# new_home NAME: a fresh, empty home folder, made the current HOME.
new_home() {
    home=$e2e_scratch/$1
    mkdir -p "$home"
    export HOME=$home
}

# media_copy NAME: a copy of the media folder to change for one run; prints its path.
media_copy() {
    cp -r "$media" "$e2e_scratch/media-$1"
    echo "$e2e_scratch/media-$1"
}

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

# check_box BOX SHOT: the box's whole title fits: the box is wider than the title
# "Installazione" in openbox's title font plus room for the icon and the three frame buttons.
check_box() {
    local width title
    sleep 0.2
    import -window root "$shots/$2.png"
    width=$(xwininfo -id "$1" | sed -n 's/.*Width: *//p')
    title=$(convert -density 96 -font DejaVu-Sans-Bold -pointsize 8 label:Installazione -format %w info:)
    [ "$width" -ge $((title + 4 * 30)) ] || fail "box $2 is $width px wide, its title $title px"
}

# still_asked BOX PID: neither Escape nor the window manager's close (Alt+F4, a click where
# openbox puts its close box) answers the question BOX: it stands alone, and setup runs on.
still_asked() {
    local fx fy fw fh boxes
    read -r fx fy fw fh < <(frame_of "$1")
    press "$1" Escape
    press "$1" alt+F4
    xdotool mousemove $((fx + fw - 10)) $((fy + 10)) click 1
    sleep 0.5
    kill -0 "$2" 2>/dev/null || fail "setup ended at its question"
    boxes=$(xdotool search --onlyvisible --name '^Installazione$' 2>/dev/null | tr '\n' ' ')
    [ "$boxes" = "$1 " ] || fail "the question was answered without its buttons: boxes $boxes"
}

# finished PID STATUS: the installer ended by itself with exit status STATUS.
finished() {
    local i status=0
    for i in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$1" 2>/dev/null && fail "setup still running after its last message box"
    wait "$1" || status=$?
    [ "$status" -eq "$2" ] || fail "setup ended with status $status, not $2"
}

# accept_install PID: Yes to the installer's question, then its closing box; it ends with 0.
accept_install() {
    local box
    box=$(next_box none)
    press "$box" Return
    press "$(next_box "$box")" Return
    finished "$1" 0
}

# mean_colour IMAGE X Y: the mean colour of the 4 x 4 pixels from (X, Y) on, as r,g,b.
mean_colour() {
    convert "$1" -crop "4x4+$2+$3" +repage \
        -format "%[fx:int(255*mean.r)],%[fx:int(255*mean.g)],%[fx:int(255*mean.b)]" info:
}

# geometry WINDOW: "left top width height" of the window's inner area on the screen.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

check_layout() {
    local f installed
    for f in "${files[@]}"; do
        installed=$home/solitari/$f
        [ "$f" = mci32.ocx ] && installed=$home/.local/lib/mci32.ocx
        cmp -s "$media/$f" "$installed" || fail "$installed differs from $media/$f"
    done
    [ "$(ls -A "$home/solitari" | wc -l)" -eq 6 ] || fail "unexpected files in solitari: $(ls -A "$home/solitari")"
    [ -x "$home/solitari/tolvenare.exe" ] || fail "the installed game is not executable"
}

# check_fixed_window WINDOW: the frame covers the screen, the hints fix its size (minimum =
# maximum = its size) and allow neither resizing nor maximizing; a resize request, a double
# click on the title bar and a click on the maximize button's place change nothing.
check_fixed_window() {
    local before hints motif
    before=$(geometry "$1")
    read -r left top width height <<<"$before"
    [ "$left" -le 2 ] && [ "$top" -le 30 ] && [ $((left + width)) -ge 1022 ] &&
        [ $((top + height)) -ge 766 ] && [ $((left + width)) -le 1024 ] &&
        [ $((top + height)) -le 768 ] || fail "the window does not cover the screen: $before"
    hints=$(xprop -id "$1" WM_NORMAL_HINTS)
    grep -q "minimum size: $width by $height" <<<"$hints" &&
        grep -q "maximum size: $width by $height" <<<"$hints" || fail "size hints: $hints"
    motif=$(xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //')
    [ "$motif" = "0x3, 0x24, 0x1a, 0x0, 0x0" ] || fail "Motif hints: $motif (move and close only)"
    xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -qE 'ACTION_RESIZE|ACTION_MAXIMIZE' &&
        fail "openbox still offers to resize or maximize"

    xdotool windowsize "$1" 640 480
    xdotool mousemove 500 5 click --repeat 2 --delay 100 1
    xdotool mousemove 996 10 click 1
    sleep 0.5
    [ "$(geometry "$1")" = "$before" ] || fail "the window changed to $(geometry "$1")"
}

# check_dial SHOT WINDOW: the turn is complete in the screenshot: the ring red all round, the
# last band (359 to 360 degrees, just below 3 o'clock) included, around the black disc.
check_dial() {
    local shot=$1 left top width height cx cy r point colour
    read -r left top width height <<<"$(geometry "$2")"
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

# check_game_window: the game's window comes, with the class the launcher names; prints the
# window's id.
check_game_window() {
    local win
    win=$(wait_window "$game_title") || fail "the installed game shows no window"
    xprop -id "$win" WM_CLASS | grep -q '"tolvenare.exe"$' ||
        fail "the game's window class is not the launcher's: $(xprop -id "$win" WM_CLASS)"
    echo "$win"
}

# dead_pid: the id of a process that has ended.
dead_pid() {
    sh -c 'exit 0' &
    local pid=$!
    wait $pid
    echo $pid
}

echo "== first install, answered No by its button alone; Qt's options on the command line change nothing"
new_home home
cd "$media"
./setup -title Falso -reverse -style fusion & pid=$!
main=$(wait_window 'Installazione di "Ferlanzo"') || fail "the command line changed the title"
box=$(next_box none)
import -window root "$shots/setup-dial.png"
check_dial "$shots/setup-dial.png" "$main"
check_box "$box" setup-question
check_fixed_window "$main"
import -window root "$shots/setup-fixed.png"
still_asked "$box" $pid
press "$box" alt+n
copied=$(next_box "$box")
check_box "$copied" setup-copied
press "$copied" Return
done_box=$(next_box "$copied")
check_box "$done_box" setup-done
press "$done_box" Return
finished $pid 0
check_layout
[ ! -e "$home/Desktop" ] || fail "a desktop folder after No"

echo "== second run over the install, answered Yes: launcher, icon, stale temporary removed"
echo "old" >"$home/solitari/bump.mid"
stale=$home/solitari/.tolvenare.exe.tmp$(dead_pid)-0
echo "half a copy" >"$stale"
./setup & pid=$!
accept_install $pid
[ ! -e "$stale" ] || fail "the stale temporary file of a killed copy is still there"
check_layout
launcher=$home/Desktop/Tolvenare.desktop
[ -x "$launcher" ] || fail "no executable launcher on the desktop"
expected="[Desktop Entry]
Type=Application
Name=Tolvenare
Comment=Solitario con le 40 carte del mazzo italiano
Icon=tolvenare
Exec=\"$home/solitari/tolvenare.exe\"
Path=$home/solitari
StartupWMClass=tolvenare.exe"
[ "$(cat "$launcher")" = "$expected" ] || fail "launcher reads: $(cat "$launcher")"
desktop-file-validate "$launcher" || fail "the launcher is not a valid desktop entry"
icon=$home/.local/share/icons/hicolor/32x32/apps/tolvenare.png
[ "$(identify -format '%m %wx%h' "$icon")" = "PNG 32x32" ] || fail "no 32x32 icon at $icon"

echo "== the game, started as the launcher starts it"
exec_line=$(sed -n 's/^Exec=//p' "$launcher")
work_dir=$(sed -n 's/^Path=//p' "$launcher")
eval "set -- $exec_line"
(cd "$work_dir" && exec "$@") & game=$!
e2e_pids+=($game)
check_game_window >/dev/null
[ "$(readlink /proc/$game/cwd)" = "$home/solitari" ] || fail "the game runs in $(readlink /proc/$game/cwd)"
import -window root "$shots/setup-game.png"
kill $game
wait $game 2>/dev/null || true

echo "== a desktop that is a file: the link box says so, no icon stays, and the run completes"
new_home desktop-file
echo "not a folder" >"$home/Desktop"
./setup & pid=$!
box=$(next_box none)
press "$box" Return
link_box=$(next_box "$box")
check_box "$link_box" setup-no-link
press "$link_box" Return
done_box=$(next_box "$link_box")
press "$done_box" Return
finished $pid 0
check_layout
[ "$(cat "$home/Desktop")" = "not a folder" ] || fail "the file in the desktop's place changed"
[ ! -e "$home/.local/share" ] || fail "the failed launcher left behind: $(cd "$home" && find .local/share)"

echo "== a user-dirs.dirs that is a FIFO: the launcher goes to ~/Desktop, nothing waits"
new_home fifo-user-dirs
mkdir -p "$home/.config"
mkfifo "$home/.config/user-dirs.dirs"
./setup & pid=$!
e2e_pids+=($pid)
accept_install $pid
[ -f "$home/Desktop/Tolvenare.desktop" ] || fail "no launcher on ~/Desktop beside a FIFO user-dirs.dirs"

echo "== a missing file: the opening picture, the error box, exit status 1"
new_home missing-file
folder=$(media_copy missing-file)
rm "$folder/carta.wav"
(cd "$folder" && exec ./setup) & pid=$!
box=$(next_box none)
check_box "$box" setup-error
main=$(wait_window 'Installazione di "Ferlanzo"')
read -r left top width height <<<"$(geometry "$main")"
colour=$(mean_colour "$shots/setup-error.png" $((left + width / 2 - 2)) $((top + height / 2 - height / 3 + 20)))
[[ "$colour" =~ ^([0-9]+),([0-9]+),0$ ]] && [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] &&
    [ "${BASH_REMATCH[1]}" -gt 20 ] || fail "no olive ring in the opening picture: $colour"
press "$box" Return
finished $pid 1
[ -e "$home/solitari/10carte.mid" ] && [ ! -e "$home/solitari/carta.wav" ] ||
    fail "the copies before the missing file are not all there, or later ones are"

echo "== a home with a space, \$, % and a quote; the media's game without its execute bit"
new_home "a b\$c%d'e\"f"
folder=$(media_copy no-exec-bit)
chmod a-x "$folder/tolvenare.exe"
(cd "$folder" && exec ./setup) & pid=$!
accept_install $pid
[ -x "$home/solitari/tolvenare.exe" ] || fail "the installed game is not executable"
for f in "${files[@]}"; do
    installed=$home/solitari/$f
    [ "$f" = mci32.ocx ] && installed=$home/.local/lib/mci32.ocx
    [ "$f" = tolvenare.exe ] || [ "$(stat -c %a "$installed")" = "$(stat -c %a "$folder/$f")" ] ||
        fail "$f installed with mode $(stat -c %a "$installed"), not its own"
done
desktop-file-validate "$home/Desktop/Tolvenare.desktop" || fail "the launcher is not valid"
gio launch "$home/Desktop/Tolvenare.desktop" 2>"$e2e_scratch/gio.log" & gio=$!
win=$(check_game_window) || fail "gio launch: $(cat "$e2e_scratch/gio.log")"
wait $gio || fail "gio launch: $(cat "$e2e_scratch/gio.log")"
game=$(xdotool getwindowpid "$win")
e2e_pids+=($game)
[ "$(readlink /proc/$game/cwd)" = "$home/solitari" ] || fail "the game runs in $(readlink /proc/$game/cwd)"
kill $game

echo "== the game from the media folder in an empty home creates no folder"
# The sound library's dummy driver: a sound server's client would keep its own files there.
new_home empty
(cd "$media" && SDL_AUDIODRIVER=dummy exec ./tolvenare.exe) & game=$!
e2e_pids+=($game)
check_game_window >/dev/null
sleep 1 # the component is looked for once the window is up
kill $game
wait $game 2>/dev/null || true
[ -z "$(ls -A "$home")" ] || fail "the game created in the home: $(cd "$home" && find . | head)"

echo "setup e2e passed"
