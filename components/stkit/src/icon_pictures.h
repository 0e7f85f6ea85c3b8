// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

namespace stkit {

// One rendition of the game's icon: a square PNG picture of `size` pixels.
struct IconPicture {
    int size;
    std::string_view png;
};

// The game's icon in every size the build has, built into the library (icon_pictures.cpp is
// written at build time by tools/embed_icons from assets/icons).
extern const std::vector<IconPicture> kIconPictures;

} // namespace stkit
