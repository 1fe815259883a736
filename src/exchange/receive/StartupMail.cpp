/*
 * Sends the daily report before it starts the receive, then hands the station's update flag back
 * to the caller.
 */
#include "exchange/receive/StartupMail.h"

#include "exchange/receive/AutoReceiveMail.h"
#include "exchange/send/AutoSendMail.h"
#include "exchange/send/MailStation.h"

namespace torvek::exchange {

void StartupMail::run(MailStation& station, bool& updateArrived) {
    station.createFolders();
    if (AutoSendMail::dueAtStartup(station.settings, station.currentDate()))
        AutoSendMail(station).run();
    // Cleared first, so a flag left by an earlier receive is not reported as a new update.
    station.updateArrived = false;
    if (station.settings.cbEnRec)
        AutoReceiveMail(station).run();
    updateArrived = station.updateArrived;
}

} // namespace torvek::exchange
