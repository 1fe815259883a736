/*
 * Prints a form's legend as one cell of several lines, joined with line breaks and placed
 * leftwards from the given right edge.
 */
#include "FormStamp.h"

#include "reports/engine/Band.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/conventions/PrintStyle.h"

namespace torvek::reports {

FormStamp::FormStamp(QStringList lines) : lines_(std::move(lines)) {}

FormStamp FormStamp::interBranch(const QString& formNumber) {
    return FormStamp({QStringLiteral("Типовая межотраслевая форма № ") + formNumber,
                      QStringLiteral("Утверждена постановлением Госкомстата России"),
                      QStringLiteral("от 30.10.97 № 71а")});
}

qreal FormStamp::addTo(Band& band, qreal right, qreal top, qreal width) const {
    // Counts the entries of the list, not lines gained by wrapping, so `width` has to hold the
    // longest entry for the returned bottom to fit.
    const qreal height =
        TextMetrics::cellHeight(int(lines_.size()), PrintStyle::family(), PrintStyle::smallSize);
    band.add(QRectF(right - width, top, width, height), lines_.join(QLatin1Char('\n')))
        .font(PrintStyle::family(), PrintStyle::smallSize)
        .align(Qt::AlignRight | Qt::AlignTop);
    return top + height;
}

} // namespace torvek::reports
