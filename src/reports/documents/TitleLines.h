#pragma once

#include <QStringList>

namespace torvek::reports {

class Band;

// Lines of text one under another across the band's width, left aligned
// ("Кому: …", "Через кого: …"); a line longer than the width wraps and the
// lines under it move down.
struct TitleLines {
    // Returns the bottom of the last line.
    static qreal addTo(Band& band, qreal top, qreal width, const QStringList& lines,
                       qreal pointSize);
};

} // namespace torvek::reports
