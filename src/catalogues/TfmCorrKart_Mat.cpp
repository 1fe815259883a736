/*
 * Builds the card of a material, with lookups for group, unit and country among its plain edits.
 * Choosing a unit or a country also copies that entry's name into the material row, which so
 * carries the name beside the code. Posting and cancelling are left to the base class.
 */
#include "TfmCorrKart_Mat.h"

#include "data/TdmMain.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DefaultErrorBox.h"

namespace torvek::catalogues {

TfmCorrKart_Mat::TfmCorrKart_Mat(data::TdmMain& dm, QWidget* parent)
    : CatalogueEntryDialog(dm, data::EntryDialogs::Kind::TfmCorrKart_Mat, dm.dsKart_Mat, parent),
      dm_(dm) {
    setObjectName(QStringLiteral("fmCorrKart_Mat"));
    setWindowTitle(QStringLiteral("Корректировка \\ добавление материала"));
    addCodeEdit(QStringLiteral("Код материала"), "KOD_MAT");
    addLookup(QStringLiteral("Группа"), "KG", dm.quKart_Group, "NRG");
    addEdit(QStringLiteral("Наименование"), "NAIM");
    addEdit(QStringLiteral("Цена"), "CENA");
    widgets::DbLookupCombo* unit =
        addLookup(QStringLiteral("Един. измер."), "KOD_EDM", dm.quKart_Edm, "KOD");
    addEdit(QStringLiteral("Норма"), "NORMA");
    addEdit(QStringLiteral("Марка"), "MARKA");
    addEdit(QStringLiteral("Сорт"), "TSORT");
    addEdit(QStringLiteral("Профиль"), "PROFIL");
    addEdit(QStringLiteral("Размер"), "TSIZE");
    addEdit(QStringLiteral("Срок годн., мес."), "SROK_GODN");
    addEdit(QStringLiteral("Норма запаса"), "NORMA_Z");
    addEdit(QStringLiteral("№ паспорта"), "NUM_PASSPORT");
    addEdit(QStringLiteral("Вес, т"), "VES");
    widgets::DbLookupCombo* country =
        addLookup(QStringLiteral("Страна происх."), "KOD_COUNTRY", dm.quKart_Country, "KOD");
    // The account is shown for information only and cannot be typed here.
    addDisplay(QStringLiteral("Балансовый счет"), "BLS");
    addAuditDisplays();
    // Only unit and country need a handler; the group lookup has no name column to fill in this
    // card.
    connect(unit, &widgets::DbLookupCombo::lookupChanged, this,
            &TfmCorrKart_Mat::RxDBLookupComb1Change);
    connect(country, &widgets::DbLookupCombo::lookupChanged, this,
            &TfmCorrKart_Mat::RxDBLookupCombo3Change);
}

void TfmCorrKart_Mat::RxDBLookupComb1Change() {
    copyName(dm_.quKart_Edm, "NAIM_EDM");
}

void TfmCorrKart_Mat::RxDBLookupCombo3Change() {
    copyName(dm_.quKart_Country, "NAIM_COUNTRY");
}

// Reads NAIM from the lookup dataset, which must stand on the chosen row when the signal arrives.
// Choosing a unit whose NAIM is "шт" puts "шт" into NAIM_EDM. The value is written to quKart_Mat
// directly, since neither name field has a control on the card.
void TfmCorrKart_Mat::copyName(dataset::Dataset& lookup, const char* field) {
    widgets::DefaultErrorBox::run(
        [&] { dm_.quKart_Mat.setValue(QString::fromLatin1(field), lookup.value(u"NAIM")); });
}

} // namespace torvek::catalogues
