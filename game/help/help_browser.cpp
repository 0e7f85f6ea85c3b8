// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_browser.h"

#include "help/help_file.h"
#include "help/help_layout.h"

#include <QDir>
#include <QFileInfo>
#include <QShortcut>

namespace tolvenare::help {

std::optional<QString> readHelpPage(const QString& path) {
    const std::optional<QByteArray> page = readRegularFile(path, kMaxPageBytes);
    if (!page || !withinStructureLimits(*page))
        return std::nullopt;
    QString html = QString::fromUtf8(*page);
    if (!withinLayoutLimits(html))
        return std::nullopt;
    return html;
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

// Every answer holds a value, an empty one for what the viewer refuses: given no value at all,
// the toolkit reads the resource itself, without any limit (a picture linked to /dev/zero
// then filled the memory).
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const std::optional<QString> file = fileInFolder(name);
    switch (type) {
    case QTextDocument::HtmlResource: {
        pictures_.clear();
        QString page;
        if (checkedPage_ && file == checkedPage_->first)
            page = checkedPage_->second;
        else if (file)
            page = readHelpPage(*file).value_or(QString());
        styleBytesLeft_ = kMaxPageBytes - page.toUtf8().size();
        return page;
    }
    case QTextDocument::ImageResource:
        return file ? pictures_.picture(*file) : refusedPicture();
    case QTextDocument::StyleSheetResource: {
        const QByteArray style =
            file ? readRegularFile(*file, styleBytesLeft_).value_or(QByteArray()) : QByteArray();
        styleBytesLeft_ -= style.size();
        return QString::fromUtf8(style);
    }
    default:
        return file ? readRegularFile(*file).value_or(QByteArray()) : QByteArray();
    }
}

// A place in the same page, or another page of the folder that the viewer may show.
void HelpBrowser::follow(const QUrl& link) {
    const QUrl target = source().resolved(link);
    if (target.matches(source(), QUrl::RemoveFragment)) {
        setSource(target);
        return;
    }
    showPage(target);
}

bool HelpBrowser::showPage(const QUrl& url) {
    const std::optional<QString> file = fileInFolder(url);
    const std::optional<QString> page = file ? readHelpPage(*file) : std::nullopt;
    if (!page)
        return false;
    checkedPage_.emplace(*file, *page);
    setSource(url);
    checkedPage_.reset();
    return true;
}

} // namespace tolvenare::help
