// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_viewer.h"
#include "window/card_pictures.h"
#include "window/form1.h"

#include <platform/italian.h>

#include <QApplication>

#include <fontconfig/fontconfig.h>

#include <thread>

int main(int argc, char* argv[]) {
    if (const auto help = tolvenare::help::HelpRequest::fromArguments(argc, argv))
        return tolvenare::help::runHelpViewer(*help, argv[0]);

    // The game reads no command line: the toolkit sees the program's name alone, so that
    // none of its own options (-title, -style, -reverse...) applies.
    int toolkitArgc = 1;
    // Reading the font configuration takes about 20 ms; it runs while the toolkit connects to
    // the display, and is done before the first text is laid out. The card pictures are
    // decoded while the window is built.
    std::thread fonts(FcInit);
    QApplication app(toolkitArgc, argv);
    platform::useItalianStandardTexts(app);
    fonts.join();
    std::thread pictures(tolvenare::card_pictures::decodeAll);

    tolvenare::Form1 window;
    window.Form_Load();
    window.show();
    pictures.join();
    return app.exec();
}
