// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_viewer.h"

#include "help/help_browser.h"
#include "help/viewer_claim.h"
#include "platform/frame_placement.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QScreen>

namespace tolvenare::help {

namespace {

// The file's name as it stands in the current directory: exact, or differing in case.
QString findInCurrentDirectory(const QString& name) {
    const QDir here = QDir::current();
    if (QFileInfo::exists(here.filePath(name)))
        return here.filePath(name);
    const QStringList entries = here.entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return here.filePath(entry);
    return {};
}

const QSize kViewerSize(560, 620);
const int kGap = 8;

int hiddenArea(QRect viewer, QRect tableau) {
    const QRect hidden = viewer.intersected(tableau);
    return hidden.width() * hidden.height();
}

} // namespace

QRect placeViewer(QRect game, QRect tableau, QSize wanted, QRect screen) {
    const QSize size = wanted.boundedTo(screen.size());
    const int top = std::clamp(game.top(), screen.top(), screen.bottom() + 1 - size.height());
    const QRect right(QPoint(game.right() + 1 + kGap, top), size);
    if (screen.contains(right))
        return right;
    const QRect left(QPoint(game.left() - kGap - size.width(), top), size);
    if (screen.contains(left))
        return left;
    const QRect atRightEdge(QPoint(screen.right() + 1 - size.width(), top), size);
    const QRect atLeftEdge(QPoint(screen.left(), top), size);
    return hiddenArea(atLeftEdge, tableau) < hiddenArea(atRightEdge, tableau) ? atLeftEdge
                                                                              : atRightEdge;
}

int runHelpViewer(const HelpRequest& request, char* program) {
    const QString file = QFileInfo(findInCurrentDirectory(request.file)).canonicalFilePath();
    if (file.isEmpty())
        return 0;
    std::optional<ViewerClaim> claim = ViewerClaim::claimOrHandOver(file);
    if (!claim)
        return 0; // the viewer that shows the file came to the front

    int argc = 1; // the viewer's arguments are its request, none is for the toolkit
    char* argv[] = {program, nullptr};
    QApplication app(argc, argv);
    QImageReader::setAllocationLimit(kMaxPagePictureBytes / (1024 * 1024));
    QApplication::setWindowIcon(QIcon(":/icone/tolvenare.ico"));
    const QUrl contents = QUrl::fromLocalFile(file);
    HelpBrowser viewer(QFileInfo(file).absolutePath());
    if (!viewer.showPage(contents))
        return 0;
    claim->serve([&] {
        viewer.setSource(contents);
        viewer.setWindowState(viewer.windowState() & ~Qt::WindowMinimized);
        viewer.raise();
        viewer.activateWindow();
    });

    // Until the window manager has framed the viewer, its frame is taken to be the game's.
    const QScreen* screen = QGuiApplication::screenAt(request.window.center());
    const QRect available =
        (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
    platform::FramePlacement placement(
        viewer, platform::FramePlacement::Size::Resizable, [&](QMargins frame) {
            return placeViewer(request.window, request.tableau, kViewerSize.grownBy(frame),
                               available);
        });
    placement.place(platform::marginsBetween(request.window, request.client));
    viewer.show();
    const int status = app.exec();
    claim.reset(); // its socket's notifier goes before the application
    return status;
}

} // namespace tolvenare::help
