#pragma once

namespace torvek::exchange {

class MailStation;

// The mail steps after a successful start-up connection: the daily report
// when it is due today, then the receive when it is switched on. Reports
// whether a verified program update arrived.
class StartupMail {
public:
    static void run(MailStation& station, bool& updateArrived);
};

} // namespace torvek::exchange
