// SPDX-License-Identifier: GPL-3.0-or-later
#include "launcher_icon.h"

#include "desktop_folder.h"
#include "icon_pictures.h"

#include <cstdio>
#include <string>

namespace stkit {

std::vector<IconFile> launcherIconFiles() {
    const std::filesystem::path theme =
        baseFolder("XDG_DATA_HOME", ".local/share") / "icons" / "hicolor";
    std::vector<IconFile> files;
    for (const IconPicture& picture : kIconPictures) {
        // snprintf rather than std::to_string, whose digit table the library would export.
        char size[32];
        std::snprintf(size, sizeof size, "%dx%d", picture.size, picture.size);
        files.push_back({theme / size / "apps" / (std::string(kIconName) + ".png"), picture.png});
    }
    return files;
}

} // namespace stkit
