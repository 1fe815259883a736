/*
 * Builds the balance line form and keeps its balance display in step with the two picked codes.
 * The constructor lays out the fields, connects the search buttons and only then reads the balance
 * for the row as it stands. Either button writes its code into the row and reads the balance
 * again.
 */
#include "TfmCorrOstatky.h"

#include "data/TdmMain.h"
#include "widgets/DbEdit.h"
#include "widgets/DefaultErrorBox.h"

#include <QToolButton>

namespace torvek::documents {

TfmCorrOstatky::TfmCorrOstatky(data::TdmMain& dm, QWidget* parent)
    : DocumentEntryDialog(dm, data::EntryDialogs::Kind::TfmCorrOstatky, dm.dsOstatky, parent) {
    setObjectName(QStringLiteral("fmCorrOstatky"));
    setWindowTitle(QStringLiteral("Корректировка \\ добавление остатков"));
    QToolButton* warehouse = addLookup(QStringLiteral("Код склада"), "SKLAD",
                                       QStringLiteral("Поиск склада"), "btnSklad");
    QToolButton* material = addLookup(QStringLiteral("Код материала"), "KOD_MAT",
                                      QStringLiteral("Поиск материала"), "btnMat");
    addEdit(QStringLiteral("Кол-во"), "KOL_VO");
    addDisplay(QStringLiteral("Цена"), "CENA");
    addEdit(QStringLiteral("Сумма"), "SUMMA");
    addEdit(QStringLiteral("Стеллаж"), "PLACE_STELL");
    addEdit(QStringLiteral("Ячейка"), "PLACE_CELL");
    addHiddenEdit(QStringLiteral("Призн."), "ATTR");
    addHiddenEdit(QStringLiteral("Кол-во призн."), "ATTR_KOL_VO");
    addAuditDisplays();
    setFirstControl(warehouse);
    connect(warehouse, &QToolButton::clicked, this, &TfmCorrOstatky::btnSkladClick);
    connect(material, &QToolButton::clicked, this, &TfmCorrOstatky::btnMatClick);
    // This comes last because the balance is read from the row through a form that must already be
    // complete.
    FormCreate();
}

void TfmCorrOstatky::FormCreate() {
    RefreshOstat();
}

void TfmCorrOstatky::RefreshOstat() {
    showBalance("KOD_MAT", "SKLAD");
}

void TfmCorrOstatky::btnSkladClick() {
    pickCounterparty("SKLAD", "NAIM_POST");
    RefreshOstat();
}

// A search closed without a choice leaves the price alone, but the balance is read again either
// way.
void TfmCorrOstatky::btnMatClick() {
    // The price is taken from the answer of the search, so it is the catalogue's figure and not
    // one worked out from the sum and quantity.
    if (const auto chosen = pickMaterial())
        widgets::DefaultErrorBox::run(
            [&] { setValue("CENA", chosen->value(QStringLiteral("CENA"))); });
    RefreshOstat();
}

} // namespace torvek::documents
