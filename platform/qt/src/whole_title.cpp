// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/whole_title.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>

namespace platform {

namespace {

// Room in a title bar beside its title: the window manager's icon and frame buttons.
constexpr int kTitleBarButtons = 160;

} // namespace

void widenForWholeTitle(QMessageBox& box) {
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const int width =
        QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarButtons;
    // A message box sizes itself to its layout: a spacer across it makes it that wide.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace platform
