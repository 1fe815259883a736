/*
 * Collects the values around a statement's lines into one header, taking the month name and year
 * from the start of the period, and writes the finished page to disk as raw bytes.
 */
#include "HtmlStatementHeader.h"

#include "reports/engine/conventions/MonthNames.h"

#include <QFile>
#include <QLocale>

namespace torvek::app {

exchange::StatementPageHeader
HtmlStatementHeader::of(const QDate& periodStart, const QString& userPosition,
                        const QString& userName, const QString& warehouse,
                        const QString& warehouseName, const QString& organisation,
                        const QString& part) {
    exchange::StatementPageHeader header;
    header.warehouseCode = warehouse;
    header.warehouseName = warehouseName;
    header.organisation = organisation;
    header.part = part;
    header.monthName = reports::MonthNames::nominativeLowerCase(periodStart.month());
    header.year = periodStart.year();
    header.userPosition = userPosition;
    header.userName = userName;
    // The regional settings' separator, as the user reads numbers elsewhere.
    header.decimalPoint = QLocale().decimalPoint();
    return header;
}

bool HtmlStatementHeader::writeFile(const QString& path, const QByteArray& page) {
    QFile file(path);
    if (file.exists() && !file.remove())
        return false;
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A failed write returns -1 and a short one a smaller count, so the comparison catches both.
    const bool whole = file.write(page) == page.size();
    file.close();
    // QFile buffers its output and flushes it on closing, so a full disk may show only then; the
    // error is therefore read after close.
    return whole && file.error() == QFile::NoError;
}

} // namespace torvek::app
