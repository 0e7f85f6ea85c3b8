#pragma once

// What a window asks of the window manager's frame, through the Motif hints that X11 window
// managers read. The toolkit's own hints always offer resizing; a fixed-size window must not.
// Where the hints mean nothing (another platform, no window manager), nothing happens.

class QWidget;

namespace tolvenare {

enum class Decorations {
    // Title bar with the system menu, a minimize and a close button; no maximize button,
    // no resize handles.
    FixedWindow,
    // Title bar alone: no button that could close, minimize or maximize it.
    TitleOnly,
};

// Call once the widget's native window exists and before it is shown.
void askForDecorations(QWidget* window, Decorations decorations);

} // namespace tolvenare
