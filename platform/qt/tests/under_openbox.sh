#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on a virtual display with the openbox window manager.
# Usage: under_openbox.sh PROGRAM [ARGUMENTS...]
source "$(dirname "$0")/../../../tests/e2e/lib.sh"
start_display 1024x768
QT_QPA_PLATFORM=xcb "$@"
