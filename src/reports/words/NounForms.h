#pragma once

#include <QString>

namespace torvek::reports::words {

// The three forms of a noun counted by a number, as in "рубль", "рубля",
// "рублей". An empty form for many falls back to the form for two to four.
struct NounForms {
    QString one;       // after a number ending in 1, but not 11
    QString twoToFour; // after a number ending in 2, 3 or 4, but not 12 to 14
    QString many;      // after 0, 5 to 9 and 10 to 20 in the last two digits

    const QString& forNumber(quint64 magnitude) const;
};

} // namespace torvek::reports::words
