/*
 * Gives the exchange code its folder paths, and calls to the desktop that work with or without a
 * hook. Paths are resolved through data::StationFolder from the one folder given at construction.
 * status() and setBusy() do nothing when their hook is empty, and currentDate() falls back to the
 * system date.
 */
#include "exchange/send/MailStation.h"

#include "data/StationFolder.h"
#include "exchange/receive/ExchangePackage.h"
#include "exchange/settings/WaitIndicator.h"
#include "platform/mail/TransferObserver.h"

#include <QDir>

namespace torvek::exchange {

// The settings, data module and messages are held by reference and must outlive the station. The
// observer and wait pointers start at the none() objects, so callers use them without a null test.
MailStation::MailStation(MailSettings& settings, data::TdmMain& dm, data::Messages& messages,
                         QString stationFolder)
    : settings(settings), dm(dm), messages(messages), observer(&mail::TransferObserver::none()),
      wait(&WaitIndicator::none()), stationFolder_(std::move(stationFolder)) {}

QString MailStation::folder(const QString& name) const {
    return data::StationFolder(stationFolder_).filePath(name);
}

QString MailStation::rejectedFolder() const {
    return data::StationFolder(stationFolder_).rejectedFolder();
}

void MailStation::createFolders() const {
    for (const auto kind : {ExchangePackage::Kind::DailyReport, ExchangePackage::Kind::Script,
                            ExchangePackage::Kind::Patch})
        QDir().mkpath(folder(ExchangePackage::folderName(kind)));
}

void MailStation::status(const QString& text) const {
    if (statusLine)
        statusLine(text);
}

void MailStation::setBusy(bool busy) const {
    if (busyCursor)
        busyCursor(busy);
}

QDate MailStation::currentDate() const {
    return today ? today() : QDate::currentDate();
}

} // namespace torvek::exchange
