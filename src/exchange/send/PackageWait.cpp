/*
 * Begins the station's wait indicator on construction and ends it on destruction.
 */
#include "exchange/send/PackageWait.h"

#include "exchange/send/MailStation.h"
#include "exchange/settings/WaitIndicator.h"

namespace torvek::exchange {

PackageWait::PackageWait(const MailStation& station) : station_(station) {
    WaitIndicator* wait = station.wait;
    // A list shorter than three gives empty texts for the missing lines, since value() returns a
    // default beyond the end.
    progress_.showLines = [wait](const QStringList& lines) {
        wait->setLines(lines.value(0), lines.value(1), lines.value(2));
    };
    progress_.keepResponsive = station.keepResponsive;
    wait->begin();
}

PackageWait::~PackageWait() {
    station_.wait->end();
}

} // namespace torvek::exchange
