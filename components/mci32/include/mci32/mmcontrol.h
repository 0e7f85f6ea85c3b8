// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The media-player control of mci32.ocx, as its users see it.
//
// A control is a widget (its control strip of Play, Pause and Stop buttons) and a player
// behind it, driven like an automation object: a program sets a device type and a file name,
// then sends command strings. No command ever reports an error: a missing, unreadable or
// unplayable file, or no sound device, leaves that player silent and nothing else changes.
//
// Times (From, position, length) are milliseconds from the beginning of the file; with no
// file open, position and length are both 0.
//
// The process's audio engine starts in the background once a control has been painted, so
// that it does not slow down the program's first window; if none is painted, half a second
// after the first control was made. Until it has started, every control keeps its settings
// and commands and then carries them out, in the order given, on the GUI thread between other
// events; meanwhile position reads 0 and length -1. From then on each command takes effect
// before it returns.
//
// The module exports one C function, named by kCreateSymbol, that makes a control as a child
// of a given widget. Two controls are independent players: one can play over the other.
// Programs make controls through createControl() below, which checks that the module is one
// of this interface's version and that what it made is a control of that version.

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

// The module is built with hidden symbols: only what carries this mark is exported.
#define MCI32_EXPORT __attribute__((visibility("default")))

namespace mci32 {

// Changes with every change to the class below. It is also the name of the namespace the class
// lives in, so that a control of another version is another type.
inline constexpr int32_t kInterfaceVersion = 2;

inline namespace v2 {

class MMControl : public QWidget {
public:
    using QWidget::QWidget;
    ~MMControl() override = default;

    // "sequencer" (MIDI) or "WaveAudio"; the device used by the next "Open".
    virtual void setDeviceType(const QString& deviceType) = 0;
    // The file the next "Open" opens: a bare name is taken in the current directory.
    virtual void setFileName(const QString& fileName) = 0;
    // "Open", "Close", "Play" or "Stop", in any case. Returns at once; playback goes on in
    // the background. "Close" with nothing open does no harm.
    virtual void setCommand(const QString& command) = 0;
    // Where the next "Play" starts; 0 is the beginning of the file.
    virtual void setFrom(int32_t from) = 0;

    // Two figures of the loaded file, equal exactly when it has played to its end and has not
    // been played since: the current position and the length.
    virtual int32_t position() const = 0;
    virtual int32_t length() const = 0;

    // Called on the GUI thread when a stop that the player carried out (its Stop button or
    // the "Stop" command) has completed. A pause is not a stop.
    virtual void setStopCompleted(std::function<void()> handler) = 0;
};

} // namespace v2

// The module's entry point: a widget owned by parent, or null when the caller's interface
// version is not the module's.
using CreateFunction = QWidget* (*)(QWidget* parent, int32_t interfaceVersion);
inline constexpr const char* kCreateSymbol = "mci32CreateControl";
inline constexpr const char* kModuleFileName = "mci32.ocx";

// A control made by a module's entry point, or null when the module makes none of this
// version: then the program has no component. A widget of another kind is deleted at once.
inline MMControl* createControl(CreateFunction create, QWidget* parent) {
    QWidget* made = create ? create(parent, kInterfaceVersion) : nullptr;
    auto* control = dynamic_cast<MMControl*>(made);
    if (!control)
        delete made;
    return control;
}

} // namespace mci32

// The module's one export. Programs bind it by name (kCreateSymbol) when they load the module;
// none links against it.
extern "C" MCI32_EXPORT QWidget* mci32CreateControl(QWidget* parent, int32_t interfaceVersion);
