#pragma once

#include <QString>

namespace torvek::reports {

class Band;

struct SignatureWidths {
    qreal role = 40;
    qreal position = 45;
    qreal signature = 30;
    qreal name = 50;
    qreal gap = 4;
};

// A role caption, then blanks side by side with small captions beneath:
// "должность" (carrying the position), "подпись", and "расшифровка подписи"
// (carrying the name). Without a role the blanks start at the left edge.
struct SignatureLine {
    QString role;
    QString position;
    QString name;
    bool positionBlank = true;
    SignatureWidths widths{};

    // At (left, top); returns the line's height with its captions.
    qreal addTo(Band& band, qreal left, qreal top) const;
};

} // namespace torvek::reports
