#include "help_viewer.h"

#include <QDir>
#include <QFile>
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

QTextBrowser* makeViewer(QWidget* owner) {
    auto* viewer = new QTextBrowser(owner);
    viewer->setWindowFlag(Qt::Window); // a window of its own, kept above its owner
    viewer->setObjectName(kViewerName);
    viewer->setOpenExternalLinks(false);
    viewer->resize(560, 620);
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
