#pragma once

#include "exchange/settings/WaitIndicator.h"

#include <memory>

namespace torvek::tools {

class TfmExpImpWait;

// The desktop's wait indicator: TfmExpImpWait, created at begin and
// released at end.
class WaitWindow : public exchange::WaitIndicator {
public:
    WaitWindow();
    ~WaitWindow() override;

    void begin() override;
    void setLines(const QString& first, const QString& second, const QString& third) override;
    void end() override;

    TfmExpImpWait* window() const { return window_.get(); }

private:
    std::unique_ptr<TfmExpImpWait> window_;
};

} // namespace torvek::tools
