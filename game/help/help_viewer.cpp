// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_viewer.h"

#include "help/help_browser.h"
#include "help/viewer_claim.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QImageReader>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <functional>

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

// Runs an action whenever a widget moves.
class OnMove : public QObject {
public:
    OnMove(QWidget* widget, std::function<void()> action) : action_(std::move(action)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move)
            action_();
        return false;
    }

private:
    std::function<void()> action_;
};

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
    if (!readHelpPage(file))
        return 0;
    QApplication::setWindowIcon(QIcon(":/icone/tolvenare.ico"));
    const QUrl contents = QUrl::fromLocalFile(file);
    HelpBrowser viewer(QFileInfo(file).absolutePath());
    viewer.setSource(contents);
    claim->serve([&] {
        viewer.setSource(contents);
        viewer.setWindowState(viewer.windowState() & ~Qt::WindowMinimized);
        viewer.raise();
        viewer.activateWindow();
    });

    // Until the window manager has framed the viewer, its frame is taken to be the game's;
    // once the real one is known, the viewer is placed again if it differs.
    QMargins frame(request.client.left() - request.window.left(),
                   request.client.top() - request.window.top(),
                   request.window.right() - request.client.right(),
                   request.window.bottom() - request.client.bottom());
    const QScreen* screen = QGuiApplication::screenAt(request.window.center());
    const QRect available =
        (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
    QPoint wantedCorner;
    auto place = [&] {
        const QRect outer =
            placeViewer(request.window, request.tableau, kViewerSize.grownBy(frame), available);
        viewer.resize(outer.size().shrunkBy(frame));
        wantedCorner = outer.topLeft();
        viewer.move(wantedCorner); // a window's position is that of its frame
    };
    place();
    // A move of a framed window can land a border's width off where it was asked (X11
    // window managers read the request's gravity differently). Once the viewer has settled
    // (no move for a moment) soon after it is shown, its frame is put right, a few times at
    // most, so that it never fights the window manager or, later, the player's own moves.
    int corrections = 0;
    QElapsedTimer shown;
    QTimer settled;
    settled.setSingleShot(true);
    settled.setInterval(300);
    QObject::connect(&settled, &QTimer::timeout, &viewer, [&] {
        const QPoint off = wantedCorner - viewer.frameGeometry().topLeft();
        if (frame.isNull() || off.isNull() || corrections >= 3 || shown.elapsed() > 3000)
            return;
        ++corrections;
        viewer.move(viewer.pos() + off);
    });
    OnMove framed(&viewer, [&] {
        if (viewer.windowHandle()->frameMargins() != frame) {
            frame = viewer.windowHandle()->frameMargins();
            place();
        }
        settled.start();
    });
    shown.start();
    viewer.show();
    return app.exec();
}

} // namespace tolvenare::help
