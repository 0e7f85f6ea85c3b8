#include "window/form1.h"

#include <platform/italian.h>

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    platform::useItalianStandardTexts(app);
    tolvenare::Form1 window;
    window.Form_Load();
    window.show();
    return app.exec();
}
