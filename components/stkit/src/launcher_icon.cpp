#include "launcher_icon.h"

#include "icon_pictures.h"
#include "platform/home_folder.h"
#include "platform/replacing_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace stkit {

namespace {

std::filesystem::path dataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/')
        return data;
    return platform::homeFolder() / ".local" / "share";
}

} // namespace

int writeLauncherIcon() {
    for (const IconPicture& picture : kIconPictures) {
        // snprintf rather than std::to_string, whose digit table the library would export.
        char size[32];
        std::snprintf(size, sizeof size, "%dx%d", picture.size, picture.size);
        const std::filesystem::path folder = dataFolder() / "icons" / "hicolor" / size / "apps";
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
