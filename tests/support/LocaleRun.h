#pragma once

#include <QString>

namespace torvek::test {

// The locale a test suite runs under: CTest runs the suites that print
// numbers once under C.UTF-8 and once under ru_RU.UTF-8 (LC_ALL).
class LocaleRun {
public:
    // The locale the environment asks for, or an empty text when that
    // locale is generated on this machine; call after the application object
    // exists (it sets the process's locale from the environment).
    static QString missingLocale();
    static bool isRussian();
    // The decimal separator the system writes numbers with.
    static QString separator();
    // A number text of the C locale ("1234.50") as the system writes it.
    static QString decimal(const QString& text);
};

} // namespace torvek::test

// In initTestCase: skips the whole suite, saying why, where the locale it
// was started for is not generated (scripts/setup-deps generates it).
#define TORVEK_REQUIRE_LOCALE()                                                                    \
    do {                                                                                           \
        const QString missing = torvek::test::LocaleRun::missingLocale();                          \
        if (!missing.isEmpty())                                                                    \
            QSKIP(qPrintable(QStringLiteral("locale %1 is not generated here; run "                \
                                            "scripts/setup-deps (locale-gen)")                     \
                                 .arg(missing)));                                                  \
    } while (false)
