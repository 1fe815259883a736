/*
 * Creates a named report without any bands or sections on the given paper; the other page settings
 * keep their defaults, and the caller owns the result.
 */
#include "reports/documents/DocumentPaper.h"

namespace torvek::reports {

std::unique_ptr<Report> DocumentPaper::create(const QString& documentName,
                                              QPageSize::PageSizeId paper,
                                              QPageLayout::Orientation orientation) {
    PageSetup setup;
    setup.paper = paper;
    setup.orientation = orientation;
    auto report = std::make_unique<Report>(setup);
    report->setDocumentName(documentName);
    return report;
}

} // namespace torvek::reports
