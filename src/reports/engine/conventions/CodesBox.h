#pragma once

#include <QString>

namespace torvek::reports {

class Band;

// The small table of codes at the top right of a unified form: the heading
// over the codes column, "Форма по ОКУД" with the form's code and "по ОКПО"
// with an empty cell.
struct CodesBox {
    QString formCode;
    // The inventory forms head it "Код".
    QString heading = QStringLiteral("Коды");
    qreal labelWidth = 28;
    qreal codeWidth = 22;

    // With its top right corner at (right, top); returns its bottom.
    qreal addTo(Band& band, qreal right, qreal top) const;
};

} // namespace torvek::reports
