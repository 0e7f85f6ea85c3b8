// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>

namespace mci32 {

// One button of the control strip: cream, with a dark-red glyph, at home on the game's
// dark-red window. It paints itself; a style sheet and icons would cost its program's start
// several milliseconds for the same look.
class StripButton final : public QAbstractButton {
public:
    enum class Glyph { Play, Pause, Stop };

    StripButton(Glyph glyph, QWidget* parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Glyph glyph_;
};

} // namespace mci32
