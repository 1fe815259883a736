#include "TfmCorrOstatky.h"

#include "Lookup.h"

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
    FormCreate();
}

void TfmCorrOstatky::FormCreate() {
    RefreshOstat();
}

void TfmCorrOstatky::RefreshOstat() {
    showBalance("KOD_MAT", "SKLAD");
}

void TfmCorrOstatky::btnSkladClick() {
    widgets::DefaultErrorBox::run([&] {
        if (const auto chosen = Lookup::counterparty(dm(), this)) {
            setValue("SKLAD", chosen->value(QStringLiteral("SKLAD")));
            setValue("NAIM_POST", chosen->value(QStringLiteral("NAIM")));
        }
    });
    RefreshOstat();
}

void TfmCorrOstatky::btnMatClick() {
    widgets::DefaultErrorBox::run([&] {
        if (const auto chosen = Lookup::material(dm(), this)) {
            setValue("KOD_MAT", chosen->value(QStringLiteral("KOD_MAT")));
            setValue("NAIM_MAT", chosen->value(QStringLiteral("NAIM")));
            setValue("CENA", chosen->value(QStringLiteral("CENA")));
        }
    });
    RefreshOstat();
}

} // namespace torvek::documents
