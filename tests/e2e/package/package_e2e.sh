#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user meets it: the desktop entry, AppStream data and manual page pass
# their validators; the .deb holds the FHS tree and no maintainer script, and depends on what
# the game loads at run time; it installs with apt-get, the solver answers --version and --help,
# the game starts from /usr/games/tolvenare under Xvfb and shows the tableau, loading only libraries its dependencies bring; `apt-get remove`
# leaves nothing behind, not even its configuration state.
# Usage: package_e2e.sh SOURCE_DIR PACKAGE_DIR SHOTS_DIR
source "$(dirname "$0")/../lib.sh"
source_dir=$1
packages=$2
shots=$3
mkdir -p "$shots"
id=org.tolvenare.Tolvenare

# Installing touches the machine: only as root, and never over an install of someone else's.
if [ "$(id -u)" -ne 0 ] || [ "$(dpkg-query -W -f='${db:Status-Status}' tolvenare 2>/dev/null)" = installed ]; then
    echo "SKIP: needs root and a machine without the tolvenare package"
    exit 77
fi

echo "== validators"
desktop-file-validate "$source_dir/packaging/$id.desktop"
appstreamcli validate --no-net --explain "$source_dir/packaging/$id.metainfo.xml"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$source_dir/packaging/tolvenare.6" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "manual page: $warnings"
lexgrog "$source_dir/packaging/tolvenare.6" | grep -q 'tolvenare - ' || fail "manual page has no NAME line"

echo "== the .deb"
deb=$(echo "$packages"/tolvenare_*_"$(dpkg --print-architecture)".deb)
[ -f "$deb" ] || fail "no tolvenare_*.deb in $packages"
expected="/usr/games/tolvenare
/usr/games/tolvenare-analisi
/usr/lib/tolvenare/mci32.ocx
/usr/lib/tolvenare/tolvenare.exe
/usr/share/applications/$id.desktop
/usr/share/doc/tolvenare/changelog.Debian.gz
/usr/share/doc/tolvenare/copyright
/usr/share/games/tolvenare/10carte.mid
/usr/share/games/tolvenare/bump.mid
/usr/share/games/tolvenare/carta.wav
/usr/share/games/tolvenare/tolvenare.hlp
/usr/share/icons/hicolor/scalable/apps/$id.svg
/usr/share/lintian/overrides/tolvenare
/usr/share/man/man6/tolvenare-analisi.6.gz
/usr/share/man/man6/tolvenare.6.gz
/usr/share/metainfo/$id.metainfo.xml"
for size in 16 32 48 64 128 256; do
    expected+=$'\n'"/usr/share/icons/hicolor/${size}x$size/apps/$id.png"
done
actual=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's/^\.//' | sort)
[ "$actual" = "$(sort <<<"$expected")" ] || fail "packaged files differ: $(diff <(echo "$actual") <(sort <<<"$expected"))"
root=$e2e_scratch/root
dpkg-deb -x "$deb" "$root"
for size in 16 32 48 64 128 256; do
    [ "$(identify -format %wx%h "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png")" = "${size}x$size" ] ||
        fail "the ${size}px icon has another size"
done
# The scalable icon, as a desktop's SVG renderer draws it, is the 256 px icon.
icons=$root/usr/share/icons/hicolor
gdk-pixbuf-thumbnailer -s 256 "$icons/scalable/apps/$id.svg" "$e2e_scratch/svg.png"
difference=$(compare -metric RMSE "$e2e_scratch/svg.png" "$icons/256x256/apps/$id.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/') || true
awk -v d="$difference" 'BEGIN { exit !(d < 0.03) }' || fail "the SVG icon differs from the 256 px icon (RMSE $difference)"
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's/^\.\///' | grep -vx -e '' -e control -e md5sums || true)
[ -z "$scripts" ] || fail "the package has maintainer scripts or other control files: $scripts"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libsdl2-2.0-0 'timgm6mb-soundfont | sf2-soundfont-gm' qt6-translations-l10n libqt6widgets6; do
    grep -qF "$package" <<<"$depends" || fail "the package does not depend on $package: $depends"
done
! grep -q qt6-qpa-plugins <<<"$depends" || fail "the package depends on qt6-qpa-plugins, which it never loads"

echo "== installed from the .deb"
remove() { DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tolvenare >/dev/null 2>&1 || true; }
trap 'remove; e2e_cleanup' EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
[ -x /usr/games/tolvenare ] || fail "no /usr/games/tolvenare after installing"
# The solver runs where the package put it, and man finds its page.
solver=/usr/games/tolvenare-analisi
version=$("$solver" --version) || fail "tolvenare-analisi --version failed"
[ "$version" = "tolvenare-analisi $(dpkg-query -W -f='${Version}' tolvenare | sed 's/-[^-]*$//')" ] ||
    fail "tolvenare-analisi --version printed '$version'"
"$solver" --help | grep -q '^uso: tolvenare-analisi' || fail "tolvenare-analisi --help printed no usage"
[ "$(man -w tolvenare-analisi)" = /usr/share/man/man6/tolvenare-analisi.6.gz ] || fail "man does not find the solver's page"

start_display 1280x1024
home=$e2e_scratch/home
mkdir "$home"
HOME=$home SDL_AUDIODRIVER=dummy LD_DEBUG=libs LD_DEBUG_OUTPUT=$e2e_scratch/ld /usr/games/tolvenare &
game=$!
e2e_pids+=($game)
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
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true

# Every library the game loaded, linked or opened at run time (the sound library, the
# display's platform plugin), comes from a package its dependencies bring.
brought=$(apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances tolvenare | grep -v '^ ' | sed 's/:.*//' | sort -u)
loaded=$(sed -n 's/.*calling init: //p' "$e2e_scratch"/ld.* | sort -u)
grep -q 'libSDL2-2.0.so.0$' <<<"$loaded" || fail "the game did not load the sound library: $loaded"
grep -q 'platforms/libqxcb.so$' <<<"$loaded" || fail "the game did not load the X11 platform plugin: $loaded"
for library in $loaded; do
    case $library in /usr/lib/tolvenare/*) continue ;; esac
    owner=$(dpkg -S "$library" 2>/dev/null || dpkg -S "$(realpath "$library")" 2>/dev/null ||
        dpkg -S "${library#/usr}" 2>/dev/null) || fail "no package holds $library"
    owner=${owner%%:*}
    grep -qxF "$owner" <<<"$brought" || fail "$library, of $owner, is not brought by the package's dependencies"
done

# Removing (not purging) leaves no state behind: there are no configuration files to keep.
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tolvenare >/dev/null
status=$(dpkg-query -W -f='${db:Status-Abbrev}' tolvenare 2>/dev/null || true)
[ -z "$status" ] || [ "${status:0:2}" = un ] || fail "after apt-get remove the package is in state '$status'"
[ ! -e /usr/games/tolvenare ] && [ ! -e /usr/lib/tolvenare ] || fail "files left after removing the package"
echo "package installed, started and removed"
