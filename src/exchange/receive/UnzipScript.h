#pragma once

#include <QString>

namespace torvek::exchange {

class MailStation;

// Runs a received script: the one statement of script.sql from a signed
// script.zip, in the workstation's transaction, committed when it succeeds.
// The administrator gets the outcome by mail, with the returned rows in
// dataset.zip. An archive that is refused stays for the next receive; after
// a run, failed or not, the archive and script.sql are gone.
class UnzipScript {
public:
    static constexpr const char* scriptName = "script.sql";

    explicit UnzipScript(MailStation& station) : station_(station) {}

    void run(const QString& archivePath);

private:
    // True when the statement ran and was committed (a select's rows are in
    // `resultPath`); a failure is shown and mailed to the administrator.
    bool execute(const QString& sql, const QString& resultPath);
    void replySuccess(const QString& resultPath);

    MailStation& station_;
};

} // namespace torvek::exchange
