// SPDX-License-Identifier: GPL-3.0-or-later
// A program makes controls only from a module of its interface version, and only accepts a
// control of that version: anything else is no component, and the program stays silent.
#include "testkit.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace mci32::testkit {
namespace {

CreateFunction entryPoint(const char* module) {
    void* library = dlopen(module, RTLD_NOW | RTLD_LOCAL);
    return library ? reinterpret_cast<CreateFunction>(dlsym(library, kCreateSymbol)) : nullptr;
}

TEST(Interface, OnlyAControlOfThisVersionIsAccepted) {
    auto window = makeWindow();
    const CreateFunction control = entryPoint(MCI32_MODULE_PATH);
    const CreateFunction wrongWidget = entryPoint(MCI32_WRONG_WIDGET_PATH);
    ASSERT_TRUE(control && wrongWidget);

    EXPECT_NE(createControl(control, window.get()), nullptr);
    EXPECT_EQ(control(window.get(), kInterfaceVersion + 1), nullptr)
        << "the module made a control for another version";
    const auto before = window->children().size();
    EXPECT_EQ(createControl(wrongWidget, window.get()), nullptr);
    EXPECT_EQ(window->children().size(), before) << "the widget of another kind was kept";
    EXPECT_EQ(createControl(nullptr, window.get()), nullptr);
}

} // namespace
} // namespace mci32::testkit
