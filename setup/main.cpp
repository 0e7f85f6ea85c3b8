// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/italian.h"
#include "window/set_up.h"

#include <QApplication>

// The installer reads no command line: the toolkit gets the program's name alone, so that its
// own options (-title, -style, -reverse ...) change nothing.
int main(int, char** argv) {
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    QApplication app(toolkitArgc, toolkitArgv);
    platform::useItalianStandardTexts(app);
    setup::Set_Up window;
    window.show();
    return app.exec();
}
