/*
 * Draws the statement page by page with direct painter calls, taking texts, widths and heights
 * from BenchLines. Positions are kept in millimetres from the page corner and turned into device
 * units by at() just before drawing. The number of pages is worked out before the first one is
 * drawn, because each footer prints the total.
 */
#include "BareWriter.h"

#include "BenchLines.h"
#include "run/BarePdf.h"

#include <QFontMetricsF>

#include <cmath>

namespace torvek::bench {

int BareWriter::write(const reports::RowList& rows, bool frames, const QString& path) {
    BarePdf pdf(path, QPageLayout::Portrait);
    // A written document has at least one page, so 0 can only mean failure.
    if (!pdf.isOpen())
        return 0;
    QPdfWriter& writer = pdf.writer();
    QPainter& painter = pdf.painter();
    auto at = [&pdf](qreal millimetres) { return pdf.at(millimetres); };

    const QFont font = BarePdf::font(BenchLines::fontSize);
    const QFont small = BarePdf::font(6);
    painter.setFont(font);
    QPen pen(Qt::black, at(0.2));
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    // Measuring against the writer gives text widths in the same device units as at(), which the
    // right-aligned columns depend on.
    const QFontMetricsF metrics(font, &writer);

    const QList<qreal> widths = BenchLines::columnWidths();
    const qreal numberRow = frames ? 3.4 : 0;
    // Without frames this is 297 - 20 - 6 - 7 = 264 mm, enough for 58 rows of 4.5 mm. The number
    // row leaves 260.6 mm and 57 rows.
    const qreal body = 297 - 2 * BenchLines::margin - BenchLines::headerHeight -
                       BenchLines::footerHeight - numberRow;
    // The small addend keeps a body that fits a whole number of rows exactly from losing one to
    // floating-point rounding.
    const int perPage = int(std::floor(body / BenchLines::rowHeight + 1e-6));
    // The division rounds up: 59 rows at 58 per page give 116 / 58 = 2 pages. An empty list still
    // gets one page with header and footer.
    const int pages = std::max(1, int((rows.size() + perPage - 1) / perPage));
    const qreal padding = 0.5;

    for (int page = 0; page < pages; ++page) {
        // The writer starts with its first page open, so a new one is needed only from the second
        // on.
        if (page > 0)
            writer.newPage();
        qreal y = BenchLines::margin;
        painter.drawText(
            QRectF(at(BenchLines::margin), at(y), at(150), at(BenchLines::headerHeight)),
            Qt::AlignLeft | Qt::AlignTop, BenchLines::pageHeader());
        y += BenchLines::headerHeight;
        if (frames) {
            painter.setFont(small);
            qreal x = BenchLines::margin;
            for (int column = 0; column < widths.size(); ++column) {
                const QRectF box(at(x), at(y), at(widths[column]), at(numberRow));
                painter.drawRect(box);
                painter.drawText(box, Qt::AlignCenter, QString::number(column + 1));
                x += widths[column];
            }
            // The rows need the main font again, since their baseline and widths come from its
            // metrics.
            painter.setFont(font);
            y += numberRow;
        }
        const int first = page * perPage;
        const int last = std::min(int(rows.size()), first + perPage);
        for (int row = first; row < last; ++row) {
            // Drawing at a point places the baseline there, so the font height is centred in the
            // row and the ascent added.
            const qreal baseline =
                at(y) + (at(BenchLines::rowHeight) - metrics.height()) / 2 + metrics.ascent();
            const QStringList texts = BenchLines::texts(rows[row], row + 1);
            qreal x = BenchLines::margin;
            for (int column = 0; column < widths.size(); ++column) {
                const QRectF box(at(x), at(y), at(widths[column]), at(BenchLines::rowHeight));
                if (frames)
                    painter.drawRect(box);
                // The cheapest calls: a point and, for the right-aligned
                // columns, the width measured on the writer.
                const QString& text = texts[column];
                qreal left = box.left() + at(padding);
                if (BenchLines::alignsRight(column))
                    left = box.right() - at(padding) - metrics.horizontalAdvance(text);
                painter.drawText(QPointF(left, baseline), text);
                x += widths[column];
            }
            y += BenchLines::rowHeight;
        }
        // The footer text starts at 281 mm, below the last row, which ends at 277 mm at the
        // latest.
        const qreal footerTop = 297 - BenchLines::margin - BenchLines::footerHeight + 1;
        painter.drawText(QRectF(at(210 - BenchLines::margin - 40), at(footerTop), at(40), at(4.2)),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Страница %1 из %2").arg(page + 1).arg(pages));
    }
    painter.end();
    return pages;
}

} // namespace torvek::bench
