/*
 * Cuts from the right, so a minus sign stays with the rubles: -1234.5 gives "-1234" and "50".
 */
#include "RublesKopecks.h"

#include "reports/engine/conventions/NumberFormat.h"

namespace torvek::reports {

RublesKopecks RublesKopecks::split(double total) {
    const QString text = NumberFormat::fixed(total, 2);
    return {text.left(text.size() - 3), text.right(2)};
}

} // namespace torvek::reports
