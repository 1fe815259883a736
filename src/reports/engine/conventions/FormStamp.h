#pragma once

#include <QStringList>

namespace torvek::reports {

class Band;

// The legend of a unified form in small print at the top right corner: the
// form's number and the decree that approved it.
class FormStamp {
public:
    explicit FormStamp(QStringList lines);
    // The inter-branch forms approved in 1997: "Типовая межотраслевая форма
    // № М-15", "Утверждена постановлением Госкомстата России", "от 30.10.97
    // № 71а" for the number "М-15".
    static FormStamp interBranch(const QString& formNumber);

    const QStringList& lines() const { return lines_; }

    // Right-aligned with its top right corner at (right, top); returns the
    // legend's bottom.
    qreal addTo(Band& band, qreal right, qreal top, qreal width = 75) const;

private:
    QStringList lines_;
};

} // namespace torvek::reports
