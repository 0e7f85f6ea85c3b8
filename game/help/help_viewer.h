#pragma once

// The help viewer: a window of its own, owned by the program's window, that shows a help file
// at its contents. A help file is Italian rich text (Qt's HTML subset).

#include <QString>

class QWidget;

namespace tolvenare {

// Shows the help file at its contents, reusing the owner's viewer if it has one. A bare name
// is looked up in the current directory, regardless of case. If there is no such file, or it
// cannot be read, nothing happens.
void showHelpContents(QWidget* owner, const QString& helpFile);

} // namespace tolvenare
