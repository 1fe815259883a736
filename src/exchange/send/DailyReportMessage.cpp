#include "exchange/send/DailyReportMessage.h"

#include <QLocale>

namespace torvek::exchange {

QString DailyReportMessage::spelledDate(const QDate& date) {
    // Russian format month names are the genitive ones ("марта"); the
    // stand-alone names would be the nominative.
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    return QString::number(date.day()) + u' ' + russian.monthName(date.month()) + u' ' +
           QString::number(date.year()).rightJustified(4, u'0') + QStringLiteral(" года");
}

QString DailyReportMessage::shortDate(const QDate& date) {
    return date.toString(QLatin1String(shortDateFormat));
}

QStringList DailyReportMessage::bodyLines(const QDate& today, const QDate& periodStart) {
    return {QStringLiteral("Суточный отчет кладовщика от ") + spelledDate(today),
            QStringLiteral("Пожалуйста, смотрите вложенные файлы"),
            QStringLiteral("Отчетный период (") + shortDate(periodStart) + u')', QString()};
}

} // namespace torvek::exchange
