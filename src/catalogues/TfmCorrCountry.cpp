/*
 * Ties the small code-list card to the country data source and its registration kind, then sets
 * the name and title.
 */
#include "TfmCorrCountry.h"

#include "data/TdmMain.h"

namespace torvek::catalogues {

TfmCorrCountry::TfmCorrCountry(data::TdmMain& dm, QWidget* parent)
    : SmallCatalogueEntry(dm, data::EntryDialogs::Kind::TfmCorrCountry, dm.dsKart_Country, parent) {
    setObjectName(QStringLiteral("fmCorrCountry"));
    setWindowTitle(QStringLiteral("Корректировка / добавление стран происхождения"));
}

} // namespace torvek::catalogues
