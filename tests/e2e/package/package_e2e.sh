#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package a distribution takes: the desktop entry, AppStream data and manual page pass
# their validators; `cmake --install` lays out the FHS tree; the .deb passes lintian without
# an error, installs with apt-get on this machine, starts from /usr/games/tolvenare under Xvfb
# and shows the tableau, and is removed again.
# Usage: package_e2e.sh SOURCE_DIR BUILD_DIR SHOTS_DIR
source "$(dirname "$0")/../lib.sh"
source_dir=$1
build=$2
shots=$3
mkdir -p "$shots"
id=org.tolvenare.Tolvenare

# Installing touches the machine: only as root, and never over an install of someone else's.
if [ "$(id -u)" -ne 0 ] || dpkg-query -W -f='${Status}' tolvenare 2>/dev/null | grep -q installed; then
    echo "SKIP: needs root and a machine without the tolvenare package"
    exit 77
fi

echo "== validators"
desktop-file-validate "$source_dir/packaging/$id.desktop"
appstreamcli validate --no-net --explain "$source_dir/packaging/$id.metainfo.xml"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$source_dir/packaging/tolvenare.6" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "manual page: $warnings"
lexgrog "$source_dir/packaging/tolvenare.6" | grep -q 'tolvenare - ' || fail "manual page has no NAME line"

echo "== install layout"
root=$e2e_scratch/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
expected="/usr/games/tolvenare
/usr/lib/tolvenare/mci32.ocx
/usr/lib/tolvenare/tolvenare.exe
/usr/share/applications/$id.desktop
/usr/share/doc/tolvenare/changelog.gz
/usr/share/doc/tolvenare/copyright
/usr/share/games/tolvenare/10carte.mid
/usr/share/games/tolvenare/bump.mid
/usr/share/games/tolvenare/carta.wav
/usr/share/games/tolvenare/tolvenare.hlp"
for size in 128 16 256 32 48 64; do
    expected+=$'\n'"/usr/share/icons/hicolor/${size}x$size/apps/$id.png"
done
expected+=$'\n'"/usr/share/man/man6/tolvenare.6.gz
/usr/share/metainfo/$id.metainfo.xml"
actual=$(cd "$root" && find . -type f | sed 's/^\.//' | sort)
[ "$actual" = "$(sort <<<"$expected")" ] || fail "installed files differ: $(diff <(echo "$actual") <(sort <<<"$expected"))"
for size in 16 32 48 64 128 256; do
    [ "$(identify -format %wx%h "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png")" = "${size}x$size" ] ||
        fail "the ${size}px icon has another size"
done

echo "== the .deb"
(cd "$build" && cpack -G DEB -B "$e2e_scratch/deb" >/dev/null)
deb=$(echo "$e2e_scratch"/deb/tolvenare_*.deb)
[ -f "$deb" ] || fail "cpack made no tolvenare_*.deb"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libsdl2-2.0-0 timgm6mb-soundfont \
    qt6-translations-l10n libqt6widgets6; do
    grep -q "$package" <<<"$depends" || fail "the package does not depend on $package: $depends"
done
lintian --fail-on error "$deb"

echo "== installed from the .deb"
remove() { DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tolvenare >/dev/null 2>&1 || true; }
trap 'remove; e2e_cleanup' EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
[ -x /usr/games/tolvenare ] || fail "no /usr/games/tolvenare after installing"

start_display 1280x1024
home=$e2e_scratch/home
mkdir "$home"
HOME=$home SDL_AUDIODRIVER=dummy /usr/games/tolvenare &
e2e_pids+=($!)
win=$(wait_window "Orvalisco - Tolvenare a dieci carte")
sleep 1
import -window "$win" "$shots/installed.png"
# The deal shows 40 cards on white ground over the dark red table.
fraction() { convert "$shots/installed.png" -fill black +opaque "$1" -fill white -opaque "$1" -format '%[fx:mean]' info:; }
white=$(fraction white)
table=$(fraction 'srgb(64,0,0)')
echo "white $white, table $table"
awk -v w="$white" -v t="$table" 'BEGIN { exit !(w > 0.25 && t > 0.1) }' ||
    fail "no tableau in the window of the installed game (white $white, table $table)"

kill "$!" 2>/dev/null || true
remove
[ ! -e /usr/games/tolvenare ] && [ ! -e /usr/lib/tolvenare ] || fail "files left after removing the package"
echo "package installed, started and removed"
