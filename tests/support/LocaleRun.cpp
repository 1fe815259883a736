/*
 * Finds out whether the locale named by the environment took effect in the C library, and writes
 * numbers with the system locale's decimal separator.
 */
#include "LocaleRun.h"

#include <QLocale>

#include <clocale>

namespace torvek::test {

namespace {

// The first non-empty variable wins, in the C library's own precedence for numbers, so LC_ALL
// hides LANG.
QString requested() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return QStringLiteral("C");
}

} // namespace

QString LocaleRun::missingLocale() {
    // The C library falls back to "C" for a locale it does not have.
    const QString wanted = requested();
    if (wanted == QLatin1String("C") || wanted == QLatin1String("POSIX"))
        return {};
    // A null locale only queries the setting and changes nothing.
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    const QString active = current ? QString::fromLatin1(current) : QString();
    return active == QLatin1String("C") || active == QLatin1String("POSIX") ? wanted : QString();
}

bool LocaleRun::isRussian() {
    return QLocale::system().language() == QLocale::Russian;
}

QString LocaleRun::separator() {
    return QLocale::system().decimalPoint();
}

QString LocaleRun::decimal(const QString& text) {
    return QString(text).replace(QLatin1Char('.'), separator());
}

} // namespace torvek::test
