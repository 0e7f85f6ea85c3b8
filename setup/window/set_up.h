// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/install_run.h"
#include "run/installer_ui.h"
#include "window/image_surface.h"

#include "platform/frame_placement.h"

#include <QWidget>

namespace setup {

// The installer's one window, covering the screen. Its first show runs the whole installation.
class Set_Up : public QWidget, private InstallerUi {
    Q_OBJECT
public:
    Set_Up();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void activate();
    bool askYesNo(const std::string& text) override;
    void showMessage(const std::string& text) override;
    [[noreturn]] void endProgram(int status) override;

    ImageSurface surface_;
    InstallRun run_;
    platform::FramePlacement placement_;
    bool activated_ = false;
};

} // namespace setup
