// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace tolvenare::analysis {

namespace {

// Long enough for a selection owner that is slow to answer (the toolkit waits 5 s for one).
constexpr unsigned kAnswerSeconds = 8;

void (*failed)(const char* why) = nullptr;

void onNoAnswer(int) {
    failed("lo schermo non risponde: appunti non letti");
}

// The toolkit's warnings are left out, so that a failure is one line; a fatal message (a
// display that cannot be opened) would abort after this returns, so it does not return.
void onToolkitMessage(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtFatalMsg)
        failed("impossibile aprire lo schermo (X11 o Wayland) da cui leggere gli appunti");
}

} // namespace

std::string clipboardText(void (*fail)(const char* why)) {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("QT_QPA_PLATFORM"))
        fail("nessuno schermo (X11 o Wayland) da cui leggere gli appunti");
    failed = fail;
    const QtMessageHandler previous = qInstallMessageHandler(onToolkitMessage);
    std::signal(SIGALRM, onNoAnswer);
    alarm(kAnswerSeconds);
    std::string text;
    {
        int argc = 1;
        char name[] = "tolvenare-analisi";
        char* argv[] = {name, nullptr};
        QGuiApplication application(argc, argv);
        text = QGuiApplication::clipboard()->text().toStdString();
    }
    alarm(0);
    std::signal(SIGALRM, SIG_DFL);
    qInstallMessageHandler(previous);
    return text;
}

} // namespace tolvenare::analysis
