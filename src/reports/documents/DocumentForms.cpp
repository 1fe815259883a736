#include "reports/documents/DocumentForms.h"

#include "reports/documents/TrbKartUchMat.h"
#include "reports/documents/TrbNakladn.h"
#include "reports/documents/TrbPrihOrder.h"
#include "reports/documents/TrbTrebNakladn.h"
#include "reports/documents/TrbTrebNakladnNoKol.h"

namespace torvek::reports {

const QList<DocumentForm>& DocumentForms::all() {
    static const QList<DocumentForm> forms{
        TrbNakladn::form(),          TrbPrihOrder::form(),  TrbTrebNakladn::form(),
        TrbTrebNakladnNoKol::form(), TrbKartUchMat::form(),
    };
    return forms;
}

const DocumentForm* DocumentForms::find(const QString& name) {
    for (const DocumentForm& form : all()) {
        if (form.name == name)
            return &form;
    }
    return nullptr;
}

} // namespace torvek::reports
