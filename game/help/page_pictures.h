// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pictures of the help page on show. Each file is decoded once, however many names lead
// to it ("big.png?1", "big.png?2" ...), and all of them together stay within one budget of
// decoded memory: a file of 2 KB can hold a picture of 60 MB, and a page may name thousands.

#include <QHash>
#include <QPixmap>
#include <QString>

namespace tolvenare::help {

// 64 MB of decoded pixels for a whole page, the most one picture may take too: eight screens
// of 1920 x 1080, where the viewer shows a sixth of one. The shipped help has no picture.
inline constexpr qint64 kMaxPagePictureBytes = 64LL * 1024 * 1024;

// What stands for a picture the viewer does not show: one transparent pixel. Never a null
// picture: given one, the toolkit loads the picture's name itself, from the current directory
// and without any limit.
QPixmap refusedPicture();

class PagePictures {
public:
    explicit PagePictures(qint64 budgetBytes = kMaxPagePictureBytes)
        : budget_(budgetBytes), left_(budgetBytes) {}

    // The picture in file (a canonical path), or refusedPicture() if the file holds no picture
    // the viewer can decode within what is left of the budget.
    QPixmap picture(const QString& file);

    // Another page: its pictures start from the whole budget again.
    void clear();

private:
    QHash<QString, QPixmap> pictures_; // with the files refused, so that none is read again
    qint64 budget_;
    qint64 left_;
};

} // namespace tolvenare::help
