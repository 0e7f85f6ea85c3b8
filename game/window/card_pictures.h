// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The card pictures, kept at the size they are drawn. At device pixel ratio 1 they come from
// the 62 x 100 bitmaps of record, decoded once for the whole program: that takes a few
// milliseconds, so the program starts it on a worker thread while it builds its window; each
// bitmap is let go once its card has its picture. Denser screens get sharper renditions.

#include <QPixmap>

#include <cstdint>

namespace tolvenare::card_pictures {

// Decodes every bitmap of record; on any thread. The first call does the work, and any other
// call waits until it is done.
void decodeAll();

// The picture of a card (1..40) scaled to pixels, the size it is drawn at in device pixels,
// for a screen of this device pixel ratio; GUI thread only.
QPixmap picture(int16_t card, qreal devicePixelRatio, QSize pixels);

} // namespace tolvenare::card_pictures
