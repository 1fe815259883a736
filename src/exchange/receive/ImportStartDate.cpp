#include "exchange/receive/ImportStartDate.h"

#include "exchange/send/DailyReportMessage.h"

namespace torvek::exchange {

std::optional<QDate> ImportStartDate::fromLine(const QString& line) {
    const QString text = line.trimmed();
    const qsizetype open = text.indexOf(u'(');
    // The date runs from after the first "(" to before the line's last
    // character, which the sender writes as ")".
    if (open < 0 || text.size() - open < 3)
        return std::nullopt;
    const QDate date = QDate::fromString(text.mid(open + 1, text.size() - open - 2),
                                         QLatin1String(DailyReportMessage::shortDateFormat));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDate> ImportStartDate::fromBody(const QStringList& lines) {
    if (lines.size() < 3)
        return std::nullopt;
    return fromLine(lines.at(2));
}

} // namespace torvek::exchange
