/*
 * Takes a report from its built bands to paper. prepare() lays the whole report out into a
 * PreparedDocument, and page counting, painting, cell listing, PDF writing and printing read the
 * pages of that object through prepared(). PDF and printer output share paintPages() and differ in
 * the device, the page range and how a new page is started.
 */
#include "Report.h"

#include "reports/engine/layout/PageCells.h"
#include "reports/engine/layout/PagePainter.h"
#include "reports/engine/layout/PreparedDocument.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace torvek::reports {

Report::Report(const PageSetup& setup) : setup_(setup) {}

// Defined here because the header only forward-declares PreparedDocument, and the unique_ptr needs
// the complete type to delete it.
Report::~Report() = default;

void Report::setFont(const QString& family, qreal pointSize) {
    fontFamily_ = family;
    fontSize_ = pointSize;
}

Band& Report::addTitle() {
    return titles_.emplace_back();
}

ReportSection& Report::addSection(RowList rows) {
    return sections_.emplace_back(std::move(rows));
}

void Report::prepare() {
    prepared_ = std::make_unique<layout::PreparedDocument>(*this);
}

// Lays out on first use and then returns the same layout until prepare() replaces it.
const layout::PreparedDocument& Report::prepared() {
    if (!prepared_)
        prepare();
    return *prepared_;
}

int Report::pageCount() {
    return int(prepared().pages().size());
}

void Report::paintPage(int pageIndex, QPainter& painter) {
    const auto& pages = prepared().pages();
    if (pageIndex < 0 || pageIndex >= int(pages.size()))
        return;
    layout::PagePainter(painter, setup_).paint(pages[pageIndex]);
}

QList<PrintedCell> Report::printedCells(int pageIndex) {
    const auto& pages = prepared().pages();
    if (pageIndex < 0 || pageIndex >= int(pages.size()))
        return {};
    return layout::printedCells(pages[pageIndex], setup_.margins.left());
}

void Report::paintPages(QPainter& painter, int first, int last,
                        const std::function<bool()>& newPage) {
    const auto& pages = prepared().pages();
    layout::PagePainter pagePainter(painter, setup_);
    for (int page = first; page <= last; ++page) {
        // The device's first page is open once the painter has begun, so a break is asked for only
        // between pages; a failed break ends the run.
        if (page > first && !newPage())
            return;
        pagePainter.paint(pages[page]);
    }
}

bool Report::writePdf(const QString& path) {
    const int last = pageCount() - 1;
    QPdfWriter writer(path);
    writer.setPageLayout(setup_.pageLayout());
    writer.setTitle(documentName_);
    writer.setCreator(QStringLiteral("Торвек"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    paintPages(painter, 0, last, [&writer] { return writer.newPage(); });
    return painter.end();
}

void Report::print(QPrinter& printer) {
    int first = 0;
    int last = pageCount() - 1;
    // Printer pages count from 1, and 0 means no range was set. Pages 2 to 9 of a five-page report
    // give first 1 and last 4.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage() - 1);
        last = std::min(last, printer.toPage() - 1);
    }
    printer.setFullPage(true);
    printer.setPageLayout(setup_.pageLayout());
    printer.setDocName(documentName_);
    QPainter painter;
    // The range is checked first, so an empty one starts no print job.
    if (first > last || !painter.begin(&printer))
        return;
    paintPages(painter, first, last, [&printer] { return printer.newPage(); });
    painter.end();
}

} // namespace torvek::reports
