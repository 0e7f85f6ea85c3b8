// SPDX-License-Identifier: GPL-3.0-or-later
// A module that exports the control's entry point but makes a widget of another kind.
#include "mci32/mmcontrol.h"

#include <QLabel>

extern "C" QWidget* mci32CreateControl(QWidget* parent, int32_t) {
    return new QLabel("no control", parent);
}
