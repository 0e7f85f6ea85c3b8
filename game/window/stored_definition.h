// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game window as it is stored: the names of the files it opens, and the settings its
// controls start with, in twips (1/1440 inch) as the window was designed. The sizes become
// pixels through the screen's twips per pixel, and stay fractional until a widget is placed.

#include <QRectF>

namespace tolvenare::stored {

inline constexpr const char* kCaption = "Orvalisco - Tolvenare a dieci carte";

// The data files, opened by bare name in the game's current directory. The card-sound player
// is stored with its file; the music player is given the music or the win tune as it plays.
inline constexpr const char* kMusic = "10carte.mid";
inline constexpr const char* kWinTune = "bump.mid";
inline constexpr const char* kCardSound = "carta.wav";
inline constexpr const char* kHelpFile = "Tolvenare.hlp";

// Every card picture is 672 x 1080 twips, but for two that were drawn a little off.
inline constexpr float kCardWidth = 672;
inline constexpr float kCardHeight = 1080;
inline constexpr float kCard1Width = 670;
inline constexpr float kCard18Width = 675;

// The pictures are stored in four rows by suit, ace to ten from the left; the first
// new game moves them all before the first deal.
inline constexpr float kStoredColumnStep = 768;
inline constexpr float kStoredRowStep = 1248;

// The music player's control strip shows below the tableau; the card-sound player lies
// below the visible client area.
inline constexpr QRectF kMMC1{672, 4608, 6348, 588};
inline constexpr QRectF kMMCW{4608, 5568, 336, 300};

inline constexpr float cardWidth(int card) {
    return card == 1 ? kCard1Width : card == 18 ? kCard18Width : kCardWidth;
}

} // namespace tolvenare::stored
