/*
 * Compares the words read back from a PDF with the cells the report says it printed. check()
 * writes the file, reads it with PdfReader and hands each page's cells and words to checkPage(),
 * which gathers three kinds of fault as readable text. Cells are measured in millimetres and words
 * in points, both from the top left corner, so cell boxes are converted before they are compared.
 * The text helpers at the end work on the cells alone and need no PDF.
 */
#include "PrintedLayout.h"

#include <QHash>
#include <QRegularExpression>

using torvek::reports::PrintedCell;

namespace {

constexpr qreal pointsPerMillimetre = 72 / 25.4;
// pdftotext's boxes are the glyphs' advance and the font's height: a little
// slack for rounding.
constexpr qreal slack = 0.3;
// Boxes of two words that share less than this in both directions touch,
// they do not overlap.
constexpr qreal overlapPoints = 0.5;

QRectF inPoints(const QRectF& millimetres) {
    return QRectF(millimetres.topLeft() * pointsPerMillimetre,
                  millimetres.size() * pointsPerMillimetre);
}

QStringList tokensOf(const QStringList& lines) {
    QStringList tokens;
    // Empty parts are skipped, so that doubled or trailing blanks don't become words the PDF could
    // never show.
    for (const QString& line : lines)
        tokens << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return tokens;
}

QString where(const PdfWord& word, int page) {
    return QStringLiteral("«%1» p.%2 (%3, %4)-(%5, %6)")
        .arg(word.text)
        .arg(page + 1)
        .arg(word.box.left(), 0, 'f', 1)
        .arg(word.box.top(), 0, 'f', 1)
        .arg(word.box.right(), 0, 'f', 1)
        .arg(word.box.bottom(), 0, 'f', 1);
}

bool inside(const PdfWord& word, const PrintedCell& cell) {
    QRectF box = inPoints(cell.box);
    if (cell.framed) {
        // 0.5 mm is about 1.42 points, and the slack below gives 0.3 back, so a word must stay
        // some 1.12 points inside each side. Top and bottom get only the slack.
        const qreal margin = PrintedLayout::framedMarginMm * pointsPerMillimetre;
        box.adjust(margin, 0, -margin, 0);
    }
    return box.adjusted(-slack, -slack, slack, slack).contains(word.box);
}

} // namespace

QString LayoutFaults::describe() const {
    QStringList parts;
    if (!outside.isEmpty())
        parts << QStringLiteral("outside its cell: ") + outside.join(QStringLiteral(", "));
    if (!overlapping.isEmpty())
        parts << QStringLiteral("overlapping: ") + overlapping.join(QStringLiteral(", "));
    if (!missing.isEmpty())
        parts << QStringLiteral("missing: ") + missing.join(QStringLiteral(", "));
    return parts.join(QStringLiteral("; "));
}

LayoutFaults PrintedLayout::check(torvek::reports::Report& report, const QString& pdfPath) {
    LayoutFaults faults;
    if (!report.writePdf(pdfPath)) {
        faults.missing << QStringLiteral("the PDF itself");
        return faults;
    }
    const QList<PdfPageWords> pages = PdfReader::words(pdfPath);
    // A wrong page count doesn't end the check: the pages that were read are still compared. An
    // unreadable PDF shows up here as 0 pages.
    if (pages.size() != report.pageCount())
        faults.missing
            << QStringLiteral("pages (%1 of %2)").arg(pages.size()).arg(report.pageCount());
    for (int page = 0; page < pages.size(); ++page) {
        const LayoutFaults found = checkPage(report.printedCells(page), pages[page], page);
        faults.outside << found.outside;
        faults.overlapping << found.overlapping;
        faults.missing << found.missing;
    }
    return faults;
}

LayoutFaults PrintedLayout::checkPage(const QList<PrintedCell>& cells, const PdfPageWords& words,
                                      int page) {
    LayoutFaults faults;
    QHash<QString, int> expected;
    for (const PrintedCell& cell : cells) {
        for (const QString& token : tokensOf(cell.lines))
            ++expected[token];
    }
    for (const PdfWord& word : words.words) {
        // Place and text must agree in one and the same cell; a word lying in a neighbour's box
        // counts as outside even if its own cell expects it.
        const bool placed = std::any_of(cells.begin(), cells.end(), [&](const PrintedCell& cell) {
            return inside(word, cell) && tokensOf(cell.lines).contains(word.text);
        });
        if (!placed)
            faults.outside << where(word, page);
        // Counted down even when misplaced, so such a word isn't reported as missing too. A word
        // no cell expects goes to -1, which the loop below ignores.
        --expected[word.text];
    }
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        // Copies are counted: three expected and two read leave 1. However many are lacking, the
        // word is listed once per page.
        if (it.value() > 0)
            faults.missing << QStringLiteral("«%1» p.%2").arg(it.key()).arg(page + 1);
    }
    for (qsizetype a = 0; a < words.words.size(); ++a) {
        for (qsizetype b = a + 1; b < words.words.size(); ++b) {
            const QRectF common = words.words[a].box.intersected(words.words[b].box);
            // Both directions must exceed the limit: a common area of 3 by 0.4 points is only a
            // touch.
            if (common.width() > overlapPoints && common.height() > overlapPoints)
                faults.overlapping << where(words.words[a], page) + QStringLiteral(" and ") +
                                          where(words.words[b], page);
        }
    }
    return faults;
}

QString PrintedLayout::textOf(const PrintedCell& cell) {
    return cell.lines.join(QLatin1Char(' '));
}

bool PrintedLayout::sameLetters(const QString& printed, const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("[\\s-]"));
    // Works on copies because remove() changes its string. Hyphens that belong to the text go from
    // both sides as well, so they don't count in the comparison.
    return QString(printed).remove(breaks) == QString(text).remove(breaks);
}

std::optional<PrintedCell> PrintedLayout::find(torvek::reports::Report& report,
                                               const QString& start) {
    for (int page = 0; page < report.pageCount(); ++page) {
        for (const PrintedCell& cell : report.printedCells(page)) {
            if (textOf(cell).startsWith(start))
                return cell;
        }
    }
    return std::nullopt;
}
