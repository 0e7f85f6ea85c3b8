// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstdlib>

namespace tolvenare::analysis {

std::optional<std::string> clipboardText() {
    // Without a display the toolkit would abort the program rather than fail.
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("QT_QPA_PLATFORM"))
        return std::nullopt;
    int argc = 1;
    char name[] = "tolvenare-analisi";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    return QGuiApplication::clipboard()->text().toStdString();
}

} // namespace tolvenare::analysis
