// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer's window over a help file: read, checked, shown and laid out as the viewer
// does, beside one large picture (4000 x 3900) that the page may name as often as it likes.

#include "help/help_browser.h"
#include "help/page_pictures.h"
#include "scratch_file.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>

namespace {

QApplication* application = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_help_file";
    static char* argv[] = {name, nullptr};
    application = new QApplication(argc, argv);
    QImageReader::setAllocationLimit(tolvenare::help::kMaxPagePictureBytes / (1024 * 1024));
    QImage big(4000, 3900, QImage::Format_Mono);
    big.fill(0);
    big.save(QString::fromStdString((fuzz::scratchFolder() / "big.png").string()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto page = fuzz::writeScratch("tolvenare.hlp", data, size);
    const QString folder = QString::fromStdString(fuzz::scratchFolder().string());
    tolvenare::help::HelpBrowser browser(folder);
    browser.resize(600, 400);
    if (tolvenare::help::readHelpPage(QString::fromStdString(page.string())))
        browser.setSource(QUrl::fromLocalFile(QString::fromStdString(page.string())));
    browser.grab(); // lays the page out and paints it, its pictures decoded
    return 0;
}
