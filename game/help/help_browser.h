// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The help viewer's window: a help page and the pages and pictures it links to, all from
// regular files in the help file's own folder. Links that lead anywhere else do nothing.
// Escape closes it; Alt+Left goes back. It keeps nothing once closed.

#include "help/page_pictures.h"

#include <QTextBrowser>

#include <optional>
#include <utility>

namespace tolvenare::help {

class HelpBrowser : public QTextBrowser {
public:
    // folder: the help file's folder, canonical.
    explicit HelpBrowser(QString folder);

    // The file of a page, picture or style sheet named by url (relative to the folder), if it
    // stands directly in the folder.
    std::optional<QString> fileInFolder(const QUrl& url) const;

    // Shows the folder's page at url, reading it once; false, and nothing changes, for a page
    // the viewer may not show.
    bool showPage(const QUrl& url);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void follow(const QUrl& link);

    QString folder_;
    // The page showPage() has read and checked, for the loadResource() it prompts.
    std::optional<std::pair<QString, QString>> checkedPage_;
    PagePictures pictures_;
    // A page and its style sheets together are no longer than a page may be: matching the
    // rules to the elements costs their product (100 sheets of 1 MB took minutes).
    qint64 styleBytesLeft_ = 0;
};

// The text of a help page in that file, if it is one the viewer may show.
std::optional<QString> readHelpPage(const QString& path);

} // namespace tolvenare::help
