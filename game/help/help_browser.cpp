// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_browser.h"

#include "help/help_file.h"

#include <QDir>
#include <QFileInfo>
#include <QShortcut>

namespace tolvenare::help {

std::optional<QString> readHelpPage(const QString& path) {
    const std::optional<QByteArray> page = readRegularFile(path);
    if (!page || !withinStructureLimits(*page))
        return std::nullopt;
    return QString::fromUtf8(*page);
}

HelpBrowser::HelpBrowser(QString folder) : folder_(std::move(folder)) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::follow);
    connect(this, &QTextBrowser::sourceChanged, this, [this] { setWindowTitle(documentTitle()); });
    new QShortcut(Qt::Key_Escape, this, this, &QWidget::close);
}

std::optional<QString> HelpBrowser::fileInFolder(const QUrl& url) const {
    const QUrl resolved = QUrl::fromLocalFile(folder_ + '/').resolved(url);
    if (!resolved.isLocalFile())
        return std::nullopt;
    // The link's target, wherever symbolic links lead, must itself lie in the folder.
    const QString file = QFileInfo(resolved.toLocalFile()).canonicalFilePath();
    if (file.isEmpty() || QFileInfo(file).absolutePath() != folder_)
        return std::nullopt;
    return file;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const std::optional<QString> file = fileInFolder(name);
    if (!file)
        return {};
    if (type == QTextDocument::HtmlResource) {
        if (std::optional<QString> page = readHelpPage(*file))
            return *page;
        return {};
    }
    const std::optional<QByteArray> content = readRegularFile(*file);
    if (!content)
        return {};
    if (type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(*content);
    return *content;
}

// A place in the same page, or another page of the folder that the viewer may show.
void HelpBrowser::follow(const QUrl& link) {
    const QUrl target = source().resolved(link);
    if (target.matches(source(), QUrl::RemoveFragment)) {
        setSource(target);
        return;
    }
    const std::optional<QString> file = fileInFolder(target);
    if (file && readHelpPage(*file))
        setSource(target);
}

} // namespace tolvenare::help
