// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A media player that plays nothing: it writes every setting and command it receives, with
// its name, into a shared log, and reports the position and length a test gives it.

#include <mci32/mmcontrol.h>

#include "sound/media_players.h"

#include <QStringList>

#include <cstdio>
#include <memory>

namespace tolvenare::testing {

class RecordingPlayer : public mci32::MMControl {
public:
    RecordingPlayer(QString name, QStringList& log, QWidget* parent)
        : MMControl(parent), name_(std::move(name)), log_(log) {}

    void setDeviceType(const QString& type) override { record("DeviceType " + type); }
    void setFileName(const QString& file) override { record("FileName " + file); }
    void setCommand(const QString& command) override { record("Command " + command); }
    void setFrom(int32_t from) override { record("From " + QString::number(from)); }
    int32_t position() const override {
        record("read position");
        return positionValue;
    }
    int32_t length() const override {
        record("read length");
        return lengthValue;
    }
    void setStopCompleted(std::function<void()> handler) override {
        stopCompleted = std::move(handler);
    }

    int32_t positionValue = 0;
    int32_t lengthValue = 1000;
    std::function<void()> stopCompleted;

private:
    // Also on stderr, where a test of a program that ends can read it.
    void record(const QString& what) const {
        const QString entry = name_ + " " + what;
        log_.append(entry);
        std::fprintf(stderr, "%s\n", qPrintable(entry));
    }

    QString name_;
    QStringList& log_;
};

// Gives a window two recording players writing into one log.
struct RecordingPlayers {
    QStringList log;
    RecordingPlayer* mmc1 = nullptr;
    RecordingPlayer* mmcw = nullptr;

    MediaPlayerFactory factory() {
        return [this](QWidget* parent) {
            mmc1 = new RecordingPlayer("MMC1", log, parent);
            mmcw = new RecordingPlayer("MMCW", log, parent);
            return MediaPlayers{mmc1, mmcw};
        };
    }
};

} // namespace tolvenare::testing
