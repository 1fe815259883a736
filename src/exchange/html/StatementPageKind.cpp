/*
 * Supplies the two sets of texts that make a statement page a receipt or an issue page. The values
 * go by position and all the fields are strings, so reordering the struct would mix up texts
 * without a compile error.
 */
#include "StatementPageKind.h"

namespace torvek::exchange {

StatementPageKind StatementPageKind::receipts() {
    // The trailing spaces matter, since a name or code is appended directly. The title text brings
    // its own opening tag and so must not be escaped.
    return {QStringLiteral("P_NAIM_POST"),
            QStringLiteral("Ведомость прихода на склад "),
            QStringLiteral("<title> Ведомость прихода материальных ценностей на склад "),
            QStringLiteral("Ведомость прихода материальных ценностей"),
            QStringLiteral("на склад "),
            QStringLiteral("Поставщик: "),
            QStringLiteral("Итого по поставщику: ")};
}

StatementPageKind StatementPageKind::issues() {
    return {QStringLiteral("P_NAIM_POL"),
            QStringLiteral("Ведомость расхода со склада "),
            QStringLiteral("<title> Ведомость расхода материальных ценностей со склада "),
            QStringLiteral("Ведомость расхода материальных ценностей"),
            QStringLiteral("со склада "),
            QStringLiteral("Получатель: "),
            QStringLiteral("Итого по получателю: ")};
}

} // namespace torvek::exchange
