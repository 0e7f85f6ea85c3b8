// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_layout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>

namespace tolvenare::help {

namespace {

// A page parsed for its structure alone: a style sheet it links to is not read.
class ParsedPage : public QTextDocument {
protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

int nesting(const QTextFrame& frame) {
    int deepest = 0;
    for (const QTextFrame* child : frame.childFrames())
        deepest = std::max(deepest, 1 + nesting(*child));
    return deepest;
}

int pictures(const QTextDocument& page) {
    int count = 0;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            count += fragment.fragment().charFormat().isImageFormat() ? 1 : 0;
    return count;
}

} // namespace

bool withinLayoutLimits(const QString& html) {
    ParsedPage page;
    page.setHtml(html);
    return nesting(*page.rootFrame()) <= kMaxTableNesting && pictures(page) <= kMaxPictures;
}

} // namespace tolvenare::help
