#pragma once

#include <QString>

namespace torvek::fb {
class Transaction;
}

namespace torvek::reports {

struct DocumentInputs;

// Whose statement it is: the warehouse's, the part's and the material
// group's names, as the catalogues hold them for the codes of the inputs.
struct StatementSubject {
    QString warehouseName;
    QString partName;
    // The name of the inputs' material group, when they name one.
    QString groupName;

    // Empty names for codes the catalogues do not hold.
    static StatementSubject read(fb::Transaction& transaction, const DocumentInputs& inputs);
};

} // namespace torvek::reports
