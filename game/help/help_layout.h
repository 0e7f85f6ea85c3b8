// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a help page may ask of the toolkit's layout. The markup checks of help_file.h bound
// what parsing costs; this one looks at the page as the toolkit parsed it, where the cost of
// laying out is decided: each table lays out its cells more than once to find their widths,
// so a table in a cell of a table multiplies the work.

#include <QString>

namespace tolvenare::help {

// A table nested in the cell of another is one level; the shipped help needs one. Each
// level doubles the cost of what it holds: 16 levels took 0.45 s for one word, 22 minutes.
// At four, a page filled with such nests lays out in about 10 ms.
inline constexpr int kMaxTableNesting = 4;

// Pictures in a line cost the square of their number: 4,000 took 0.6 s, 500 take 10 ms.
// The shipped help has none.
inline constexpr int kMaxPictures = 500;

// Whether the page, parsed as the viewer parses it, nests its tables (and other frames) at
// most kMaxTableNesting deep and shows at most kMaxPictures pictures in its text. It loads
// no resource while parsing.
bool withinLayoutLimits(const QString& html);

} // namespace tolvenare::help
