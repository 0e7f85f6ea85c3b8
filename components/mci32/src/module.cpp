#include "control_strip.h"

#include <type_traits>

extern "C" mci32::MMControl* mci32CreateControl(QWidget* parent) {
    return new mci32::ControlStrip(parent);
}

static_assert(std::is_same_v<decltype(&mci32CreateControl), mci32::CreateFunction>);
