#pragma once

#include <QString>

namespace torvek::exchange {

class MailStation;

// Loads one staged daily report: the period start from its body file, then
// the archive's six files in one transaction. The body file goes only once
// the report was loaded or refused for good, so a load that was cut off
// (the program killed mid-import) is done again at the next receive. A body
// that names no period loads nothing: the report is dropped with a message
// and the failure reply.
class ReceivedReport {
public:
    static constexpr const char* importFailed = "Ошибка при импорте данных.";

    explicit ReceivedReport(MailStation& station) : station_(station) {}

    // False when the report never reached the import.
    bool load(const QString& archivePath);

private:
    void refuse(const QString& archivePath, const QString& text);

    MailStation& station_;
};

} // namespace torvek::exchange
