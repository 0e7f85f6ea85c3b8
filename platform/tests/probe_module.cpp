// SPDX-License-Identifier: GPL-3.0-or-later
// A tiny loadable module for the search tests: it tells which copy of it was loaded.
extern "C" const char* probeOrigin() {
    return PROBE_ORIGIN;
}
