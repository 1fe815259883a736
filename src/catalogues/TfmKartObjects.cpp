/*
 * Shows dsKart_Objects in the small-catalogue window and supplies the card that the base class
 * asks for.
 */
#include "TfmKartObjects.h"

#include "TfmCorrObjects.h"

#include "data/TdmMain.h"

namespace torvek::catalogues {

TfmKartObjects::TfmKartObjects(data::TdmMain& dm, settings::IniFile& settings, QWidget* parent)
    : SmallCatalogueWindow(dm, settings, dm.dsKart_Objects, QStringLiteral("dbgrObjects"), parent) {
    setObjectName(QStringLiteral("fmKartObjects"));
    setWindowTitle(QStringLiteral("Корректировка картотеки объектов списания"));
}

// The card works on the shared data module, so nothing is handed back: exec() blocks until it
// closes and its answer is not used.
void TfmKartObjects::showEntryDialog() {
    TfmCorrObjects card(dm(), this);
    card.exec();
}

} // namespace torvek::catalogues
