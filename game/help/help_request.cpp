// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_request.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <cstring>

namespace tolvenare::help {

namespace {

const char* const kViewerMode = "--guida";

QString rectText(QRect r) {
    return QString("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

std::optional<QRect> rectFrom(const char* text) {
    const QStringList parts = QString::fromLatin1(text).split(',');
    if (parts.size() != 4)
        return std::nullopt;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return QRect(v[0], v[1], v[2], v[3]);
}

} // namespace

QStringList HelpRequest::arguments() const {
    return {kViewerMode, file, rectText(window), rectText(client), rectText(tableau)};
}

std::optional<HelpRequest> HelpRequest::fromArguments(int argc, const char* const* argv) {
    if (argc != 6 || std::strcmp(argv[1], kViewerMode) != 0)
        return std::nullopt;
    const auto window = rectFrom(argv[3]);
    const auto client = rectFrom(argv[4]);
    const auto tableau = rectFrom(argv[5]);
    if (!window || !client || !tableau)
        return std::nullopt;
    return HelpRequest{QString::fromLocal8Bit(argv[2]), *window, *client, *tableau};
}

void startHelpViewer(const HelpRequest& request) {
    QProcess::startDetached(QCoreApplication::applicationFilePath(), request.arguments(),
                            QDir::currentPath());
}

} // namespace tolvenare::help
