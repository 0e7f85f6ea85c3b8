#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# exports_only.sh MODULE SYMBOL...: the module's dynamic symbol table defines exactly the
# given entry points. The linker adds the data segment's markers (_edata, _end, __bss_start)
# to any module that links Qt's GUI libraries, which export them too: they are not ours.
set -eu
module=$1
shift
exported=$(nm -D --defined-only "$module" | awk '{ print $NF }' |
    grep -vxE '_edata|_end|__bss_start' | sort)
expected=$(printf '%s\n' "$@" | sort)
echo "$exported"
[ "$exported" = "$expected" ]
