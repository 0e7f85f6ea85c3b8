#include "help/help_viewer.h"

#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTextBrowser>

namespace tolvenare {

namespace {

// The help file's name as it stands in the current directory: exact, or differing in case.
QString findInCurrentDirectory(const QString& name) {
    QDir here = QDir::current();
    if (here.exists(name))
        return here.filePath(name);
    const QStringList entries = here.entryList(QDir::Files | QDir::Readable);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return here.filePath(entry);
    return {};
}

const char* const kViewerName = "helpViewer";

// Beside its owner where the screen has room, so that the rules can be read while playing;
// over it otherwise.
QPoint placeBeside(const QWidget* owner, QSize size) {
    const QRect owned = owner->frameGeometry();
    const QRect screen = owner->screen()->availableGeometry();
    const QPoint right(owned.right() + 8, owned.top());
    if (QRect(right, size).right() <= screen.right())
        return right;
    return owned.center() - QRect(QPoint(), size).center();
}

QTextBrowser* makeViewer(QWidget* owner) {
    auto* viewer = new QTextBrowser(owner);
    viewer->setWindowFlag(Qt::Window); // a window of its own, kept above its owner
    viewer->setObjectName(kViewerName);
    viewer->setOpenExternalLinks(false);
    viewer->resize(560, 620);
    viewer->move(placeBeside(owner, viewer->size()));
    return viewer;
}

} // namespace

void showHelpContents(QWidget* owner, const QString& helpFile) {
    const QString path = findInCurrentDirectory(helpFile);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());

    auto* viewer = owner->findChild<QTextBrowser*>(kViewerName, Qt::FindDirectChildrenOnly);
    if (!viewer)
        viewer = makeViewer(owner);
    viewer->setSearchPaths({QFileInfo(path).absolutePath()});
    viewer->setHtml(text);
    viewer->setWindowTitle(viewer->documentTitle().isEmpty() ? QFileInfo(path).fileName()
                                                             : viewer->documentTitle());
    viewer->moveCursor(QTextCursor::Start);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

} // namespace tolvenare
