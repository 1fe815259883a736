/*
 * Fixes the paper to landscape A4, and gives the page footer the height that the page number
 * reports after it has been placed there.
 */
#include "reports/documents/LandscapeForm.h"

#include "reports/documents/DocumentPaper.h"
#include "reports/engine/conventions/PageNumber.h"

namespace torvek::reports {

std::unique_ptr<Report> LandscapeForm::create(const QString& documentName) {
    return DocumentPaper::create(documentName, QPageSize::A4, QPageLayout::Landscape);
}

void LandscapeForm::numberPages(Report& report) {
    Band& footer = report.pageFooter();
    footer.setHeight(PageNumber::addTo(footer, report.contentWidth(), 1));
}

} // namespace torvek::reports
