#pragma once

#include <QDate>
#include <QStringList>

#include <optional>

namespace torvek::exchange {

// The first day a received daily report replaces, read back from the third
// line of its body: "Отчетный период (01.03.2001)". A body that does not
// carry a date gives none, so nothing is loaded for a guessed period.
class ImportStartDate {
public:
    static std::optional<QDate> fromLine(const QString& line);
    static std::optional<QDate> fromBody(const QStringList& lines);
};

} // namespace torvek::exchange
