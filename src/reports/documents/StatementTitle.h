#pragma once

#include <QDate>
#include <QStringList>

namespace torvek::reports {

class Band;

// The head of a period statement: its heading lines bold and centred, then
// lines at the left (the organisation, the warehouse), the first of them
// with a text at the right ("Часть: …").
struct StatementTitle {
    QStringList headings;
    QStringList lines;
    QString right;

    // Across the band's width from its top; returns the bottom of the last line.
    qreal addTo(Band& band, qreal width) const;

    // "март 2024 г.": the period's month as the statements' titles name it.
    static QString monthOfYear(const QDate& periodStart);
    // "Часть: " and the part's name.
    static QString part(const QString& partName);
};

} // namespace torvek::reports
