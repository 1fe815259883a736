#pragma once

#include "reports/engine/Report.h"

#include <memory>

namespace torvek::reports {

// The paper of the statements: portrait or landscape A4, landscape A3.
struct DocumentPaper {
    static std::unique_ptr<Report> create(const QString& documentName, QPageSize::PageSizeId paper,
                                          QPageLayout::Orientation orientation);
};

} // namespace torvek::reports
