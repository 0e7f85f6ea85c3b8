#include "window/form1.h"

#include <platform/italian.h>
#include <platform/module.h>

#include <QApplication>

#include <fontconfig/fontconfig.h>

#include <thread>

int main(int argc, char* argv[]) {
    // Reading the font configuration and loading the media-player component each take about
    // 20 ms; they run while the toolkit connects to the display. The window loads the
    // component again later, which then costs nothing.
    std::thread warmUp([] {
        FcInit();
        platform::Module::load(mci32::kModuleFileName);
    });
    QApplication app(argc, argv);
    platform::useItalianStandardTexts(app);
    warmUp.join();

    tolvenare::Form1 window;
    window.Form_Load();
    window.show();
    return app.exec();
}
