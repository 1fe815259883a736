/*
 * Binds the small-catalogue card to dsKart_Objects and gives it its names; the fields and the
 * behaviour come from the base class.
 */
#include "TfmCorrObjects.h"

#include "data/TdmMain.h"

namespace torvek::catalogues {

TfmCorrObjects::TfmCorrObjects(data::TdmMain& dm, QWidget* parent)
    : SmallCatalogueEntry(dm, data::EntryDialogs::Kind::TfmCorrObjects, dm.dsKart_Objects, parent) {
    setObjectName(QStringLiteral("fmCorrObjects"));
    setWindowTitle(QStringLiteral("Корректировка / добавление объектов списания"));
}

} // namespace torvek::catalogues
