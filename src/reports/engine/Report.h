#pragma once

#include "reports/engine/PageSetup.h"
#include "reports/engine/PrintedCell.h"
#include "reports/engine/ReportSection.h"

#include <memory>

class QPainter;
class QPrinter;

namespace torvek::reports {

namespace layout {
class PreparedDocument;
}

// A banded document: the title bands printed once at the top of page 1, a
// page header and a page footer on every page, and the sections with their
// rows in between. Built once, then prepared (laid out in two passes, so that
// every band can show the page count and the final totals) and painted or
// written.
//
// On page 1 the page header follows the title. A band that does not fit on
// the rest of a page moves to the next one whole; the group and section
// headers just above it go along. Bands and cells are addressed by
// reference; they stay where they are while the report lives. Changing the
// report after it was prepared needs prepare() again. Fonts need a
// QGuiApplication (offscreen will do).
class Report {
public:
    explicit Report(const PageSetup& setup = {});
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const PageSetup& pageSetup() const { return setup_; }
    // The room inside the margins, in millimetres.
    qreal contentWidth() const { return setup_.contentSize().width(); }

    // The font of every cell that names none; "Liberation Sans", 8 points
    // unless set.
    void setFont(const QString& family, qreal pointSize);
    const QString& fontFamily() const { return fontFamily_; }
    qreal fontSize() const { return fontSize_; }

    // Shown as the PDF's title and the print job's name.
    void setDocumentName(const QString& name) { documentName_ = name; }
    const QString& documentName() const { return documentName_; }

    Band& addTitle();
    Band& pageHeader() { return pageHeader_; }
    // Keeps its height (Band::height()) free at the foot of every page.
    Band& pageFooter() { return pageFooter_; }
    ReportSection& addSection(RowList rows = {});

    const std::deque<Band>& titles() const { return titles_; }
    const Band& pageHeader() const { return pageHeader_; }
    const Band& pageFooter() const { return pageFooter_; }
    const std::deque<ReportSection>& sections() const { return sections_; }

    // Lays the document out; the other calls below do it when it was not.
    void prepare();
    int pageCount();
    // Paints one page (from 0) onto any device at its own resolution, the
    // origin at the paper's top left corner: a preview's page, a printer's.
    void paintPage(int pageIndex, QPainter& painter);
    // What one page (from 0) carries, cell by cell, in the order painted.
    QList<PrintedCell> printedCells(int pageIndex);
    bool writePdf(const QString& path);
    // All pages, or the range the printer was given.
    void print(QPrinter& printer);

private:
    void paintPages(QPainter& painter, int first, int last, const std::function<bool()>& newPage);
    const layout::PreparedDocument& prepared();

    PageSetup setup_;
    QString fontFamily_ = QStringLiteral("Liberation Sans");
    qreal fontSize_ = 8;
    QString documentName_;
    std::deque<Band> titles_;
    Band pageHeader_;
    Band pageFooter_;
    std::deque<ReportSection> sections_;
    std::unique_ptr<layout::PreparedDocument> prepared_;
};

} // namespace torvek::reports
