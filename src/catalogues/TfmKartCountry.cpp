/*
 * Shows dsKart_Country in the small-catalogue window, hides the report and supplies the card that
 * the base class asks for.
 */
#include "TfmKartCountry.h"

#include "TfmCorrCountry.h"

#include "data/TdmMain.h"

namespace torvek::catalogues {

TfmKartCountry::TfmKartCountry(data::TdmMain& dm, settings::IniFile& settings, QWidget* parent)
    : SmallCatalogueWindow(dm, settings, dm.dsKart_Country, QStringLiteral("dbgrCountry"), parent) {
    setObjectName(QStringLiteral("fmKartCountry"));
    setWindowTitle(QStringLiteral("Корректировка картотеки стран происхождения"));
    setReportShown(false);
}

// exec() returns only when the card is closed, so the card can live on the stack; its answer is
// not used.
void TfmKartCountry::showEntryDialog() {
    TfmCorrCountry card(dm(), this);
    card.exec();
}

} // namespace torvek::catalogues
