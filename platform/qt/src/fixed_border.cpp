// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fixed_border.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdint>
#include <cstring>
#include <xcb/xcb.h>

namespace platform {

namespace {

// The _MOTIF_WM_HINTS property: flags, functions, decorations, input mode, status.
constexpr uint32_t kHintsFunctions = 1 << 0;
constexpr uint32_t kHintsDecorations = 1 << 1;
constexpr uint32_t kFunctionMove = 1 << 2;
constexpr uint32_t kFunctionMinimize = 1 << 3;
constexpr uint32_t kFunctionClose = 1 << 5;
constexpr uint32_t kDecorationBorder = 1 << 1;
constexpr uint32_t kDecorationTitle = 1 << 3;
constexpr uint32_t kDecorationMenu = 1 << 4;
constexpr uint32_t kDecorationMinimize = 1 << 5;

// Interns `name`, waiting for the server's reply; a failed request gives XCB_ATOM_NONE. The caller
// owns the reply, so the atom is copied out before it is freed.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

void askForFixedBorder(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform answers with an interface but no connection.
    if (!x11 || !x11->connection())
        return;
    const Qt::WindowFlags flags = window.windowFlags();
    // Move, border and title are granted whatever the flags say. Resize and maximize bits are
    // never set, and the hints' first word marks both masks as valid, so their absence counts.
    // With the minimize flag alone, functions are 4 | 8 = 12 and decorations 2 | 8 | 32 = 42.
    uint32_t functions = kFunctionMove;
    uint32_t decorations = kDecorationBorder | kDecorationTitle;
    if (flags & Qt::WindowMinimizeButtonHint) {
        functions |= kFunctionMinimize;
        decorations |= kDecorationMinimize;
    }
    // The window menu offers Close: a window that cannot be closed gets none.
    if (flags & Qt::WindowCloseButtonHint) {
        functions |= kFunctionClose;
        decorations |= kDecorationMenu;
    }
    const uint32_t hints[5] = {kHintsFunctions | kHintsDecorations, functions, decorations, 0, 0};

    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t motifHints = atom(connection, "_MOTIF_WM_HINTS");
    // Replacing lets a later call, after a change of flags, overwrite the earlier hints. The
    // length counts units of 32 bits: five.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), motifHints, motifHints, 32, 5,
                        hints);
    // xcb buffers requests; without the flush the hints could reach the server late.
    xcb_flush(connection);
}

} // namespace platform
