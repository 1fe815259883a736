#pragma once

#include <QString>

#include <functional>

namespace torvek::dataset {
class Dataset;
}

namespace torvek::data {

class ProcRow;
class RowChecks;
class RuleContext;

// A catalogue row before it is stored and before it is deleted. Every
// catalogue first asks the server whether the code (and for the small
// catalogues the name) is taken by another row, then checks its fields in its
// own order; a delete is refused while other rows still use the code, and
// otherwise asked about.
class CatalogueRules {
public:
    struct Spec {
        // CHECK_<family>_EXIST(IDNUM, NAIM, code): NUM_KOD and, for the
        // small catalogues, NUM_NAIM.
        QString existProcedure;
        QString codeField;
        // The checks after the server's answer, in their order.
        std::function<void(const RowChecks& checks, const ProcRow& existing)> checks;
        // <family>_BEFORE_DEL(code): NUM_KOD rows still use it.
        QString guardProcedure;
        QString guardMessage;
    };

    CatalogueRules(const RuleContext& context, Spec spec)
        : context_(context), spec_(std::move(spec)) {}

    void beforePost(dataset::Dataset& row) const;
    void beforeDelete(dataset::Dataset& row) const;

private:
    const RuleContext& context_;
    Spec spec_;
};

} // namespace torvek::data
