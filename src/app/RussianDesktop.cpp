/*
 * Sets the process-wide Russian locale and then loads Qt's Russian catalogue.
 */
#include "RussianDesktop.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace torvek::app {

bool RussianDesktop::install(QCoreApplication& application) {
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    // Stays in force even if the catalogue fails to load below.
    QLocale::setDefault(russian);
    auto* translator = new QTranslator(&application);
    if (!translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Deleted at once, or it would stay with the application unused until exit.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace torvek::app
