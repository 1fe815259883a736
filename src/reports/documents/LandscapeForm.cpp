#include "reports/documents/LandscapeForm.h"

#include "reports/engine/conventions/PageNumber.h"

namespace torvek::reports {

std::unique_ptr<Report> LandscapeForm::create(const QString& documentName) {
    PageSetup setup;
    setup.orientation = QPageLayout::Landscape;
    auto report = std::make_unique<Report>(setup);
    report->setDocumentName(documentName);
    return report;
}

void LandscapeForm::numberPages(Report& report) {
    Band& footer = report.pageFooter();
    footer.setHeight(PageNumber::addTo(footer, report.contentWidth(), 1));
}

} // namespace torvek::reports
