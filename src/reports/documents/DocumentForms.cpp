/*
 * Keeps the one list of printable documents and finds a document in it by its short name. A new
 * document becomes available by name once its form is added to this list.
 */
#include "reports/documents/DocumentForms.h"

#include "reports/documents/TrbJOrder10.h"
#include "reports/documents/TrbKartUchMat.h"
#include "reports/documents/TrbMovementsGSM.h"
#include "reports/documents/TrbMovementsGSM_No_Sum.h"
#include "reports/documents/TrbNakladn.h"
#include "reports/documents/TrbObVed.h"
#include "reports/documents/TrbOstatGroup.h"
#include "reports/documents/TrbPrihOrder.h"
#include "reports/documents/TrbTrebNakladn.h"
#include "reports/documents/TrbTrebNakladnNoKol.h"
#include "reports/documents/TrbVedPrih.h"
#include "reports/documents/TrbVedRash.h"

namespace torvek::reports {

const QList<DocumentForm>& DocumentForms::all() {
    // Built on the first call and kept until the program ends, so the pointers find() hands out
    // stay valid.
    static const QList<DocumentForm> forms{
        TrbNakladn::form(),
        TrbPrihOrder::form(),
        TrbTrebNakladn::form(),
        TrbTrebNakladnNoKol::form(),
        TrbKartUchMat::form(),
        TrbVedPrih::form(),
        TrbVedRash::form(),
        TrbObVed::form(),
        TrbOstatGroup::form(),
        TrbJOrder10::form(1),
        TrbJOrder10::form(2),
        TrbMovementsGSM::form(),
        TrbMovementsGSM_No_Sum::form(),
    };
    return forms;
}

// The match is exact, including case. The first hit wins, so each form needs a name of its own.
const DocumentForm* DocumentForms::find(const QString& name) {
    for (const DocumentForm& form : all()) {
        if (form.name == name)
            return &form;
    }
    return nullptr;
}

} // namespace torvek::reports
