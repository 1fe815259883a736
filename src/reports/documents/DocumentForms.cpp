#include "reports/documents/DocumentForms.h"

#include "reports/documents/TrbNakladn.h"
#include "reports/documents/TrbPrihOrder.h"

namespace torvek::reports {

const QList<DocumentForm>& DocumentForms::all() {
    static const QList<DocumentForm> forms{
        TrbNakladn::form(),
        TrbPrihOrder::form(),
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
