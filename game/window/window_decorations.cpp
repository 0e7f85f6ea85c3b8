/*
 * Turns one of two decoration choices into a five-word Motif hint and stores it as a property on
 * the widget's X11 window. The choice picks the function and decoration masks, the property's name
 * is interned to an atom, and the property is then replaced and flushed. Without the xcb platform,
 * a connection or an atom reply, it returns before touching the window.
 */
#include "window/window_decorations.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>

namespace tolvenare {

namespace {

// The fields and bits of _MOTIF_WM_HINTS, as Motif defined them.
enum : uint32_t {
    kHintFunctions = 1 << 0,
    kHintDecorations = 1 << 1,
    kFunctionMove = 1 << 2,
    kFunctionMinimize = 1 << 3,
    kFunctionClose = 1 << 5,
    kDecorBorder = 1 << 1,
    kDecorTitle = 1 << 3,
    kDecorMenu = 1 << 4,
    kDecorMinimize = 1 << 5,
};

} // namespace

void askForDecorations(QWidget* window, Decorations decorations) {
    // The offscreen platform offers the same interface, without a connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (QGuiApplication::platformName() != "xcb" || !connection)
        return;
    const bool fixed = decorations == Decorations::FixedWindow;
    // flags, functions, decorations, input mode, status
    const std::array<uint32_t, 5> hints = {
        kHintFunctions | kHintDecorations,
        fixed ? kFunctionMove | kFunctionMinimize | kFunctionClose : kFunctionMove,
        fixed ? kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimize
              : kDecorBorder | kDecorTitle,
        0, 0};

    // sizeof counts the ending NUL, which is no part of an atom's name: 16 - 1 = 15 characters are
    // sent.
    const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, sizeof name - 1, name), nullptr);
    if (!atom)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), atom->atom, atom->atom, 32,
                        hints.size(), hints.data());
    xcb_flush(connection);
    free(atom);
}

} // namespace tolvenare
