// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading a help file without trusting it: only a regular file of a size a help page can
// have, opened so that no special file can block the reader, and only HTML whose elements
// nest no deeper than a page needs, so that laying it out cannot take long.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace tolvenare::help {

// Larger than any help page or picture this project ships, by far.
inline constexpr qint64 kMaxFileBytes = 1024 * 1024;

// The whole content of path if it is (or a link leads to) a regular file of at most maxBytes;
// nothing for anything else: a folder, a device, a FIFO, a socket, a missing file.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes = kMaxFileBytes);

// Whether HTML nests its elements at most maxDepth deep and holds at most maxElements of
// them. Elements that the parser closes by themselves (a paragraph, a list item, a table
// cell) and empty ones (an image, a line break) do not nest.
bool withinStructureLimits(QByteArrayView html, int maxDepth = 64, int maxElements = 20000);

} // namespace tolvenare::help
