/*
 * Makes the functions that cells call for their text. Each keeps its own copy of the column names,
 * mask or text, so it can be called in every pass after its maker has returned.
 */
#include "CellText.h"

#include "platform/os/SystemNumbers.h"
#include "reports/engine/conventions/NumberFormat.h"

#include <QDate>
#include <QDateTime>

namespace torvek::reports::text {

CellText fixed(const QString& text) {
    return [text](const RenderContext&) { return text; };
}

CellText field(const QString& column) {
    return [column](const RenderContext& context) { return display(context.value(column)); };
}

CellText trimmed(const QString& column) {
    return
        [column](const RenderContext& context) { return display(context.value(column)).trimmed(); };
}

CellText number(const QString& column, const QString& mask) {
    return [column, mask](const RenderContext& context) {
        const QVariant value = context.value(column);
        return value.isNull() ? QString() : NumberFormat::format(value.toDouble(), mask);
    };
}

CellText lines(const QStringList& columns) {
    return [columns](const RenderContext& context) {
        QStringList values;
        values.reserve(columns.size());
        for (const QString& column : columns)
            values << display(context.value(column)).trimmed();
        return values.join(QLatin1Char('\n'));
    };
}

// Picks the form by the type the value arrives with; a date with a time loses the time.
QString display(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 prints as 0.3. The number
        // comes with a point whatever the locale, hence the replacement.
        return QString::number(value.toDouble(), 'g', 15)
            .replace(QLatin1Char('.'), os::SystemNumbers::decimalSeparator());
    default:
        return value.toString();
    }
}

} // namespace torvek::reports::text
