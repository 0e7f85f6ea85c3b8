// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/italian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

void useItalianStandardTexts(QCoreApplication& app) {
    // Takes effect even when no translation is found below.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // Installing does not copy the translator, so it has to outlive this call: the application
    // owns it. One that failed to load is deleted at once.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Italian), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    else
        delete translator;
}

} // namespace platform
