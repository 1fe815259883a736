#pragma once

#include "exchange/package/PackageProgress.h"

namespace torvek::exchange {

class MailStation;

// Keeps the station's wait window up while a package is written or loaded,
// and feeds it the package's progress lines.
class PackageWait {
public:
    explicit PackageWait(const MailStation& station);
    ~PackageWait();
    PackageWait(const PackageWait&) = delete;
    PackageWait& operator=(const PackageWait&) = delete;

    const PackageProgress& progress() const { return progress_; }

private:
    const MailStation& station_;
    PackageProgress progress_;
};

} // namespace torvek::exchange
