/*
 * Turns field values into the text that users read, either by a pattern or plainly. The field type
 * picks the path: numbers and dates follow the pattern, while other types ignore it and take the
 * plain form. Number text is built with the system's number locale, and date patterns are first
 * rewritten into Qt's notation.
 */
#include "DisplayFormat.h"

#include "platform/os/SystemNumbers.h"

#include <QDateTime>

#include <cmath>

namespace torvek::dataset {

namespace {

// Qt reads M as month and m as minute, so "dd.mm.yyyy hh:nn" becomes "dd.MM.yyyy hh:mm". Other
// characters pass through unchanged.
QString toQtDatePattern(const QString& pattern) {
    QString qt;
    qt.reserve(pattern.size());
    for (const QChar c : pattern) {
        if (c == QLatin1Char('m') || c == QLatin1Char('M'))
            qt += QLatin1Char('M');
        else if (c == QLatin1Char('n') || c == QLatin1Char('N'))
            qt += QLatin1Char('m');
        else
            qt += c;
    }
    return qt;
}

QDateTime asDateTime(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    return value.toDateTime();
}

} // namespace

QString DisplayFormat::apply(const QVariant& value, fb::ColumnType type, const QString& pattern) {
    if (!value.isValid() || value.isNull())
        return QString();
    if (pattern.isEmpty())
        return plain(value, type);
    switch (type) {
    case fb::ColumnType::Integer:
    case fb::ColumnType::Double:
        return number(value.toDouble(), pattern);
    case fb::ColumnType::DateTime:
    case fb::ColumnType::Date:
        return dateTime(asDateTime(value), pattern);
    default:
        return plain(value, type);
    }
}

QString DisplayFormat::plain(const QVariant& value, fb::ColumnType type) {
    if (!value.isValid() || value.isNull())
        return QString();
    switch (type) {
    case fb::ColumnType::Double: {
        QLocale locale = os::SystemNumbers::locale();
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 shows as 0.3 with the
        // locale's decimal point.
        return locale.toString(value.toDouble(), 'g', 15);
    }
    case fb::ColumnType::DateTime:
    case fb::ColumnType::Date: {
        const QDateTime moment = asDateTime(value);
        return moment.time() == QTime(0, 0)
                   ? moment.toString(QStringLiteral("dd.MM.yyyy"))
                   : moment.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    default:
        return value.toString();
    }
}

QString DisplayFormat::number(double value, const QString& pattern) {
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QStringView decimals = point < 0 ? QStringView() : QStringView(pattern).sliced(point + 1);
    // Only the counts matter: "#,##0.0##" gives one fixed and two optional decimals, grouped
    // because the comma stands before the point.
    const auto fixed = static_cast<int>(decimals.count(QLatin1Char('0')));
    const auto optional = static_cast<int>(decimals.count(QLatin1Char('#')));
    const bool grouped =
        pattern.first(point < 0 ? pattern.size() : point).contains(QLatin1Char(','));

    // A value that rounds to zero shows without a minus sign.
    if (std::round(std::abs(value) * std::pow(10.0, fixed + optional)) == 0.0)
        value = 0.0;
    QLocale locale = os::SystemNumbers::locale();
    locale.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'f', fixed + optional);
    if (optional > 0) {
        const QChar zero = locale.zeroDigit().front();
        qsizetype end = text.size();
        // The text has all decimals at first, and at most the optional ones are dropped. With
        // "0.0##", 1.5 goes from 1.500 to 1.5, and 2 stops at 2.0. With "0.##", 2 loses both zeros
        // and then the bare decimal point. The limit keeps the zeros of a whole number such as 10.
        for (int dropped = 0; dropped < optional && text[end - 1] == zero; ++dropped)
            --end;
        text.truncate(end);
        if (text.endsWith(locale.decimalPoint()))
            text.chop(locale.decimalPoint().size());
    }
    return text;
}

QString DisplayFormat::dateTime(const QDateTime& value, const QString& pattern) {
    return value.toString(toQtDatePattern(pattern));
}

} // namespace torvek::dataset
