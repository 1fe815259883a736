#pragma once

#include "PdfReader.h"

#include "reports/engine/Report.h"

#include <QStringList>

#include <optional>

// A document written to PDF and compared with what the engine says it
// printed where: every word poppler reads (pdftotext -bbox) must lie inside
// a cell that prints it, clear of a framed cell's sides by its inner margin;
// no two words may overlap; and every word of every printed line must be in
// the PDF.
struct LayoutFaults {
    QStringList outside;
    QStringList overlapping;
    QStringList missing;

    bool isEmpty() const { return outside.isEmpty() && overlapping.isEmpty() && missing.isEmpty(); }
    QString describe() const;
};

class PrintedLayout {
public:
    // The margin a word keeps from the left and right side of a framed cell.
    static constexpr qreal framedMarginMm = 0.5;

    // Writes the report to the path and checks every page.
    static LayoutFaults check(torvek::reports::Report& report, const QString& pdfPath);
    static LayoutFaults checkPage(const QList<torvek::reports::PrintedCell>& cells,
                                  const PdfPageWords& words, int page);

    // A cell's printed lines joined with blanks.
    static QString textOf(const torvek::reports::PrintedCell& cell);
    // The same text but for the blanks and hyphens where lines broke.
    static bool sameLetters(const QString& printed, const QString& text);
    // The first cell of the document whose text starts so, and its text.
    static std::optional<torvek::reports::PrintedCell> find(torvek::reports::Report& report,
                                                            const QString& start);
};
