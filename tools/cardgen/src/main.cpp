// SPDX-License-Identifier: GPL-3.0-or-later
// cardgen OUTDIR: paints the card faces and the program icons and writes them below OUTDIR
// (OUTDIR/cards, OUTDIR/icons), the layout of the repository's assets folder.

#include "asset_writer.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cardgen OUTDIR\n");
        return 2;
    }
    const QString error = cardgen::writeAssets(QString::fromLocal8Bit(argv[1]));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "cardgen: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
