/*
 * Sets the station's flag, which StartupMail later hands to its caller, and tells the user, both
 * only after the unpacker accepted the archive; the signature file is removed with the archive.
 */
#include "exchange/receive/UnzipUpdExe.h"

#include "exchange/receive/PackageUnpacker.h"
#include "exchange/send/MailStation.h"

#include "data/Messages.h"

#include <QFile>

namespace torvek::exchange {

void UnzipUpdExe::run(const QString& archivePath) {
    if (PackageUnpacker::unpack(station_, ExchangePackage::Kind::Patch, archivePath)) {
        station_.updateArrived = true;
        station_.messages.information(QString::fromUtf8(arrived));
    }
    QFile::remove(archivePath);
    QFile::remove(ExchangePackage::signatureOf(archivePath));
}

} // namespace torvek::exchange
