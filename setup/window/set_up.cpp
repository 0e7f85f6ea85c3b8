// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/set_up.h"

#include "platform/end_program.h"
#include "platform/fixed_border.h"
#include "platform/whole_title.h"
#include "platform/yes_no_box.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace setup {

namespace {

const QString kBoxTitle = QStringLiteral("Installazione");

QFont timesNewRoman() {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(19.8);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

} // namespace

// A maximized window with a fixed border: its frame covers the screen's work area, and the
// size hints (minimum and maximum alike) and the Motif hints fix it, so that no resize grip
// or restore button can change the window under the picture. A window manager takes a window
// of fixed size out of the maximized state (it could not restore it), so the window is placed
// and sized by its frame.
Set_Up::Set_Up()
    : surface_(*this, toQColor(kGrey)), run_(surface_, *this),
      placement_(*this, platform::FramePlacement::Size::Fixed,
                 [this](QMargins) { return screen()->availableGeometry(); }) {
    setWindowTitle(QStringLiteral("Installazione di \"Ferlanzo\""));
    // A fixed border with a close box only: no minimize and no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/icone/setup.ico")));
    setFont(timesNewRoman());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, toQColor(kGrey));
    colours.setColor(QPalette::WindowText, toQColor(kGrey));
    setPalette(colours);
    // Every pixel comes from the picture: nothing to clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Fixed from the start, so that the window manager frames it without resize handles; the
    // frame's margins then tell the size that fills the screen.
    placement_.place();
    platform::askForFixedBorder(*this);
}

void Set_Up::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    QMetaObject::invokeMethod(this, &Set_Up::activate, Qt::QueuedConnection);
}

// The run draws at the window's size, which is known once the window manager has framed the
// window: the run waits for that, and the window takes its frame into account first.
void Set_Up::activate() {
    if (!windowHandle()->isExposed()) {
        windowHandle()->installEventFilter(this);
        return;
    }
    placement_.place();
    run_.Form_Activate();
}

bool Set_Up::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &Set_Up::activate, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void Set_Up::resizeEvent(QResizeEvent* event) {
    surface_.resize(size());
    QWidget::resizeEvent(event);
}

void Set_Up::paintEvent(QPaintEvent* event) {
    QPainter(this).drawImage(event->rect(), surface_.image(), event->rect());
}

bool Set_Up::askYesNo(const std::string& text) {
    platform::YesNoBox box(kBoxTitle, QString::fromStdString(text), this);
    return box.exec() == QMessageBox::Yes;
}

void Set_Up::showMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, kBoxTitle, QString::fromStdString(text), QMessageBox::Ok,
                    this);
    platform::widenForWholeTitle(box);
    box.exec();
}

void Set_Up::endProgram(int status) {
    platform::endProgram(status);
}

} // namespace setup
