#pragma once

#include "reports/engine/Row.h"

#include <QVariantList>

namespace torvek::fb {
class Transaction;
}

namespace torvek::reports {

// Every row a selectable procedure returns for a document, its inputs bound
// in order; columns by their result names. The procedure name is the
// program's own constant.
class ProcedureRows {
public:
    static RowList read(fb::Transaction& transaction, const QString& procedure,
                        const QVariantList& inputs);
    // Every row of one of the program's own selects over the procedures and
    // work tables, its parameters bound in order.
    static RowList select(fb::Transaction& transaction, const QString& sql,
                          const QVariantList& inputs = {});
};

} // namespace torvek::reports
