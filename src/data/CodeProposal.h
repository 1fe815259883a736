#pragma once

#include <QString>
#include <QVariant>

namespace torvek::data {

// The code proposed for a new write-off object or country: the greatest code
// of the table plus one, three digits with leading zeros ("001" for an empty
// table). A greatest code that is not a number, or one past 999, gives no
// proposal: the code is left for the user to type.
class CodeProposal {
public:
    static constexpr int width = 3;

    static QString after(const QVariant& greatestCode);
};

} // namespace torvek::data
