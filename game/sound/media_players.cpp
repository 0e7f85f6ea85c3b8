// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/media_players.h"

#include <platform/module.h>

namespace tolvenare {

MediaPlayers playersFromComponent(QWidget* parent) {
    // The module stays loaded for the life of the process: its widgets live as long.
    static const std::optional<platform::Module> component =
        platform::Module::load(mci32::kModuleFileName);
    if (!component)
        return {};
    auto create = reinterpret_cast<mci32::CreateFunction>(component->symbol(mci32::kCreateSymbol));
    mci32::MMControl* music = mci32::createControl(create, parent);
    if (!music)
        return {};
    return {music, mci32::createControl(create, parent)};
}

} // namespace tolvenare
