#pragma once

#include <QDate>

namespace torvek::exchange {

class MailStation;
struct MailSettings;

// The storekeeper's daily report: the six export files of the reporting
// period packed into daylireport.zip and mailed to the report's recipients.
// The last-send date moves to today only after the server took the message;
// the work folder holds none of the package files afterwards, whatever
// happened.
class AutoSendMail {
public:
    explicit AutoSendMail(MailStation& station) : station_(station) {}

    void run();

    // At start-up the report goes once a day: when sending is switched on
    // and no report went today.
    static bool dueAtStartup(const MailSettings& settings, const QDate& today);
    // "&Передать": sends at once, or after a Yes when a report already went
    // today. False when the user declined.
    bool sendNow();

private:
    bool send(const QString& archivePath);

    MailStation& station_;
};

} // namespace torvek::exchange
