// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_file.h"

#include "platform/regular_file.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

namespace tolvenare::help {

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes) {
    const std::optional<std::vector<uint8_t>> bytes = platform::readRegularFile(
        QFile::encodeName(path).toStdString(), static_cast<std::size_t>(maxBytes));
    if (!bytes)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(bytes->data()),
                      static_cast<qsizetype>(bytes->size()));
}

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool isTagName(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::any_of(names.begin(), names.end(),
                       [name](std::string_view candidate) { return sameName(name, candidate); });
}

// Elements that never contain others, or that a sibling of their kind closes.
bool nestsNothing(std::string_view name) {
    return isTagName(name, {"area", "base", "br",    "col",    "hr",  "img",   "input",
                            "link", "meta", "param", "source", "wbr", "p",     "li",
                            "dt",   "dd",   "tr",    "td",     "th",  "option"});
}

} // namespace

bool withinStructureLimits(QByteArrayView html, int maxDepth, int maxElements) {
    const std::string_view text(html.data(), static_cast<size_t>(html.size()));
    // The elements open at this point. A closing tag closes the innermost open element of its
    // name and all those inside it, and one whose name is not open is ignored, as the toolkit's
    // parser does: counting closing tags instead would let "<div></x>" nest without end.
    std::vector<std::string_view> open;
    int elements = 0;
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const bool closing = at + 1 < text.size() && text[at + 1] == '/';
        const size_t nameStart = at + (closing ? 2 : 1);
        size_t nameEnd = nameStart;
        while (nameEnd < text.size() && std::isalnum(static_cast<unsigned char>(text[nameEnd])))
            ++nameEnd;
        // Not a tag: a comment, a declaration, or a "<" in the text.
        if (nameEnd == nameStart || !std::isalpha(static_cast<unsigned char>(text[nameStart])))
            continue;
        const std::string_view name = text.substr(nameStart, nameEnd - nameStart);
        if (closing) {
            const auto match = std::find_if(open.rbegin(), open.rend(), [name](std::string_view o) {
                return sameName(name, o);
            });
            if (match != open.rend())
                open.erase(std::prev(match.base()), open.end());
            continue;
        }
        if (++elements > maxElements)
            return false;
        const size_t tagEnd = text.find('>', nameEnd);
        const bool selfClosing = tagEnd != std::string_view::npos && text[tagEnd - 1] == '/';
        if (nestsNothing(name) || selfClosing)
            continue;
        open.push_back(name);
        if (static_cast<int>(open.size()) > maxDepth)
            return false;
    }
    return true;
}

} // namespace tolvenare::help
