/*
 * Builds a card of labelled edits over dsKart_Post and keeps one derived column in step with
 * another. When the lookup bound to VID_POST changes, the NAIM of the kinds query's current row is
 * written to NAIM_VID_POST of quKart_Post, so the kind's code and the name stored beside it agree.
 */
#include "TfmCorrKart_Post.h"

#include "data/TdmMain.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DefaultErrorBox.h"

namespace torvek::catalogues {

TfmCorrKart_Post::TfmCorrKart_Post(data::TdmMain& dm, QWidget* parent)
    : CatalogueEntryDialog(dm, data::EntryDialogs::Kind::TfmCorrKart_Post, dm.dsKart_Post, parent),
      dm_(dm) {
    setObjectName(QStringLiteral("fmCorrKart_Post"));
    setWindowTitle(QStringLiteral("Корректировка \\ добавление поставщика"));
    addCodeEdit(QStringLiteral("Код склада"), "SKLAD");
    addEdit(QStringLiteral("Вид деятельн."), "VID_D");
    addEdit(QStringLiteral("Наименование"), "NAIM");
    addEdit(QStringLiteral("e-mail"), "EMAIL");
    widgets::DbLookupCombo* kind =
        addLookup(QStringLiteral("Вид поставщ."), "VID_POST", dm.quKart_Vid_Post, "KOD");
    addEdit(QStringLiteral("Описание"), "DESCRIPTION");
    addEdit(QStringLiteral("Должность"), "DOLGNOST");
    addAuditDisplays();
    connect(kind, &widgets::DbLookupCombo::lookupChanged, this,
            &TfmCorrKart_Post::RxDBLookupCombo1Change);
}

// Relies on quKart_Vid_Post standing on the kind just chosen: the name comes from that query's
// current row, not from the signal.
void TfmCorrKart_Post::RxDBLookupCombo1Change() {
    widgets::DefaultErrorBox::run(
        [&] { dm_.quKart_Post.setValue(u"NAIM_VID_POST", dm_.quKart_Vid_Post.value(u"NAIM")); });
}

} // namespace torvek::catalogues
