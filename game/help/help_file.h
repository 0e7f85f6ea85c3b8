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

// A help page's own bounds; the shipped help is 6 KB and holds 111 elements, 6 deep. Laying
// out text costs the square of some counts within one paragraph or list: the characters of a
// word that cannot be broken (1 MB of them took 51 s), the runs of bold or other formats
// (20,000: 7 s), the list items (20,000: 9 s). At these bounds each of them, and parsing a
// page nested as deep as it may be, stays near 0.1 s.
inline constexpr qint64 kMaxPageBytes = 32 * 1024;
inline constexpr int kMaxElements = 2000;
inline constexpr int kMaxDepth = 64;

// Whether HTML nests its elements at most maxDepth deep and holds at most maxElements of
// them. Elements that the parser closes by themselves (a paragraph, a list item, a table
// cell) and empty ones (an image, a line break) do not nest.
bool withinStructureLimits(QByteArrayView html, int maxDepth = kMaxDepth,
                           int maxElements = kMaxElements);

} // namespace tolvenare::help
