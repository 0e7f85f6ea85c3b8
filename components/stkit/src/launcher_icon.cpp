// SPDX-License-Identifier: GPL-3.0-or-later
#include "launcher_icon.h"

#include "desktop_folder.h"
#include "icon_pictures.h"
#include "platform/replacing_file.h"

#include <cstdio>
#include <string>
#include <system_error>

namespace stkit {

int writeLauncherIcon() {
    for (const IconPicture& picture : kIconPictures) {
        // snprintf rather than std::to_string, whose digit table the library would export.
        char size[32];
        std::snprintf(size, sizeof size, "%dx%d", picture.size, picture.size);
        const std::filesystem::path folder =
            baseFolder("XDG_DATA_HOME", ".local/share") / "icons" / "hicolor" / size / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            return error.value();
        platform::ReplacingFile icon(folder / (std::string(kIconName) + ".png"), 0644);
        icon.write(picture.png.data(), picture.png.size());
        if (int errnum = icon.commit())
            return errnum;
    }
    return 0;
}

} // namespace stkit
