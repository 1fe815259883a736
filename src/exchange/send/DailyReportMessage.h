#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace torvek::exchange {

// The fixed parts of the storekeeper's daily report mail. The receiver reads
// the period back from the third body line, so both ends must agree on the
// short date format.
class DailyReportMessage {
public:
    static constexpr const char* subject = "KESTRAVON.Daylireport";
    static constexpr const char* attachmentName = "daylireport.zip";
    static constexpr const char* shortDateFormat = "dd.MM.yyyy";

    // The four body lines: the report's date spelt with the month in the
    // genitive, the note about the attachment, the reporting period start,
    // and an empty line.
    static QStringList bodyLines(const QDate& today, const QDate& periodStart);
    // "5 марта 2001 года".
    static QString spelledDate(const QDate& date);
    static QString shortDate(const QDate& date);
};

} // namespace torvek::exchange
