// SPDX-License-Identifier: GPL-3.0-or-later
#include "control_strip.h"

#include <type_traits>

// Gives a host a new control only when it asks for this build's interface version, and null
// otherwise.
extern "C" QWidget* mci32CreateControl(QWidget* parent, int32_t interfaceVersion) {
    if (interfaceVersion != mci32::kInterfaceVersion)
        return nullptr;
    return new mci32::ControlStrip(parent);
}

static_assert(std::is_same_v<decltype(&mci32CreateControl), mci32::CreateFunction>);
