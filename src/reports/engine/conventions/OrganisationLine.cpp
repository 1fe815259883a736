/*
 * Puts the fixed caption before the name; a blank name leaves the caption alone.
 */
#include "OrganisationLine.h"

namespace torvek::reports {

QString OrganisationLine::text(const QString& unitName) {
    return QStringLiteral("Организация: ") + unitName.trimmed();
}

} // namespace torvek::reports
