#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The module must link no audio library: each would load, with the libraries behind it, on
# its program's GUI thread. It names its libraries, and Qt must be among them.
set -eu
needed=$(readelf -d "$1" | grep NEEDED)
echo "$needed"
echo "$needed" | grep -q 'libQt6Widgets'
! echo "$needed" | grep -E 'SDL|asound|pulse'
