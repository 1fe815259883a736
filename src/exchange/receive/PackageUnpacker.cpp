/*
 * Checks and unpacks one staged archive into the work folder of its kind. The signature is
 * verified on the archive file itself before the extractor opens it, and false tells the caller to
 * leave the package alone.
 */
#include "exchange/receive/PackageUnpacker.h"

#include "exchange/package/ArchiveErrorText.h"
#include "exchange/send/MailStation.h"

#include "data/Messages.h"
#include "platform/secret/PackageSignature.h"
#include "platform/zip/ZipError.h"
#include "platform/zip/ZipExtractor.h"

#include <QFileInfo>

namespace torvek::exchange {

bool PackageUnpacker::unpack(const MailStation& station, ExchangePackage::Kind kind,
                             const QString& archivePath) {
    // For a daily report the left side is false, so no signature file is looked for. For the other
    // kinds the file is expected beside the archive, under the name ProcessMessages::stage saved
    // it with.
    if (ExchangePackage::isSigned(kind) &&
        !secret::PackageSignature::verifyFile(archivePath,
                                              ExchangePackage::signatureOf(archivePath),
                                              station.settings.adminPublicKey)) {
        station.messages.error(
            QStringLiteral("Пакет %1 не подписан администратором обмена или его подпись "
                           "не совпадает; пакет не применяется.")
                .arg(QFileInfo(archivePath).fileName()));
        station.messages.error(QString::fromUtf8(ignored));
        return false;
    }
    try {
        // The password and the limit on the entry size both come from the station. A ZipError ends
        // in a refusal here; an exception of another type passes on to the caller.
        zip::ZipExtractor::extract(archivePath, station.folder(ExchangePackage::folderName(kind)),
                                   {station.settings.exchangePassword, station.maxEntrySize});
    } catch (const zip::ZipError& error) {
        station.messages.LogData(
            ArchiveErrorText::build(QStringLiteral("Ошибка при развертывании архива. "),
                                    archivePath, error),
            true, data::Messages::Kind::Error);
        station.messages.error(QString::fromUtf8(ignored));
        return false;
    }
    return true;
}

} // namespace torvek::exchange
