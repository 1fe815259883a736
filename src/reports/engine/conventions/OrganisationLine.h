#pragma once

#include <QString>

namespace torvek::reports {

// The organisation line of a document's title.
class OrganisationLine {
public:
    // "Организация: " and the structural unit's name without surrounding blanks.
    static QString text(const QString& unitName);
};

} // namespace torvek::reports
