#pragma once

#include <QString>

namespace torvek::reports {

class Band;

// The head of a unified form: its title and subtitle bold and centred, the
// form stamp and the codes box at the right, the organisation line at the
// left under the title.
struct FormHeading {
    QString title;
    QString subtitle;
    // "М-15": the inter-branch form stamp of 1997.
    QString formNumber;
    QString formCode;
    QString organisationUnit;

    // Across the band's whole width; returns the bottom of the lowest part.
    qreal addTo(Band& band, qreal width) const;
};

} // namespace torvek::reports
