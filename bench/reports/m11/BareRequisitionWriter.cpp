/*
 * Works out the pagination by arithmetic before it draws, then paints page by page at millimetre
 * positions that BarePdf scales to device units. The page count must be known first because each
 * footer prints it. RequisitionLines supplies the cell texts, widths and alignment by column
 * index, and one row index runs on from page to page. A PDF that cannot be painted on gives 0
 * pages.
 */
#include "BareRequisitionWriter.h"

#include "RequisitionLines.h"
#include "run/BarePdf.h"

#include <QFontMetricsF>

#include <cmath>

namespace torvek::bench {

namespace {

constexpr qreal margin = 10;
constexpr qreal paperWidth = 297;
constexpr qreal paperHeight = 210;
constexpr qreal rowHeight = 3.6;
constexpr qreal numberRowHeight = 3.0;
constexpr qreal titleHeight = 12;
constexpr qreal footerHeight = 6;
constexpr qreal padding = 0.5;

} // namespace

int BareRequisitionWriter::write(const reports::RowList& rows, const QString& path) {
    BarePdf pdf(path, QPageLayout::Landscape);
    if (!pdf.isOpen())
        return 0;
    QPdfWriter& writer = pdf.writer();
    QPainter& painter = pdf.painter();
    auto at = [&pdf](qreal millimetres) { return pdf.at(millimetres); };
    const QFont title = BarePdf::font(12);
    const QFont text = BarePdf::font(7);
    const QFont small = BarePdf::font(6);
    // Measured against the writer, so ascents and text widths come in the same device units as
    // at() returns.
    const QFontMetricsF metrics(text, &writer);
    const QList<qreal> widths = RequisitionLines::columnWidths();

    // The body is 210 - 20 - 6 - 3 = 181 mm, which holds 50 rows of 3.6 mm; the title leaves 169
    // mm and 46 rows on the first page.
    const qreal body = paperHeight - 2 * margin - footerHeight - numberRowHeight;
    const int perPage = int(std::floor(body / rowHeight));
    const int firstPage = int(std::floor((body - titleHeight) / rowHeight));
    // Rounds up to whole pages: 47 rows leave 1 over and make 2 pages, 5000 leave 4954 and make
    // 101. No rows still make one page.
    const int rest = std::max(0, int(rows.size()) - firstPage);
    const int pages = 1 + (rest + perPage - 1) / perPage;

    int row = 0;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        qreal y = margin;
        if (page == 0) {
            painter.setFont(title);
            painter.drawText(
                QRectF(at(margin), at(y), at(paperWidth - 2 * margin), at(titleHeight)),
                Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Требование-накладная № Т-5000"));
            y += titleHeight;
        }
        painter.setFont(small);
        qreal x = margin;
        for (int column = 0; column < widths.size(); ++column) {
            painter.drawText(QRectF(at(x), at(y), at(widths[column]), at(numberRowHeight)),
                             Qt::AlignCenter, QString::number(column + 1));
            x += widths[column];
        }
        y += numberRowHeight;
        painter.setFont(text);
        const int last = std::min(int(rows.size()), row + (page == 0 ? firstPage : perPage));
        for (; row < last; ++row) {
            // drawText at a point takes the baseline, not the top, hence the added ascent.
            const qreal baseline = at(y) + at(padding) + metrics.ascent();
            const QStringList texts = RequisitionLines::texts(rows[row], row + 1);
            x = margin;
            for (int column = 0; column < widths.size(); ++column) {
                const QString& cell = texts[column];
                qreal left = at(x + padding);
                if (RequisitionLines::alignsRight(column))
                    left = at(x + widths[column] - padding) - metrics.horizontalAdvance(cell);
                painter.drawText(QPointF(left, baseline), cell);
                x += widths[column];
            }
            y += rowHeight;
        }
        painter.drawText(QRectF(at(margin), at(paperHeight - margin - footerHeight),
                                at(paperWidth - 2 * margin), at(footerHeight)),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Страница %1 из %2").arg(page + 1).arg(pages));
    }
    painter.end();
    return pages;
}

} // namespace torvek::bench
