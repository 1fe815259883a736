#pragma once

#include "exchange/receive/ExchangePackage.h"

#include <QString>

namespace torvek::exchange {

class MailStation;

// Opens a received archive into its work folder with the exchange password.
// A script or update archive is opened only when the administrator's
// signature that came with it verifies; otherwise it is refused like an
// archive that cannot be unpacked, before a single file is written. Every
// refusal shows its boxes, the last one "Ошибка. Обновление будет
// проигнорировано.".
class PackageUnpacker {
public:
    static constexpr const char* ignored = "Ошибка. Обновление будет проигнорировано.";

    static bool unpack(const MailStation& station, ExchangePackage::Kind kind,
                       const QString& archivePath);
};

} // namespace torvek::exchange
