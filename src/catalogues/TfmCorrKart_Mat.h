#pragma once

#include "CatalogueEntryDialog.h"

namespace torvek::catalogues {

// The material card over the current row of the materials dataset. Choosing
// a unit or a country copies its name into the row, so the catalogue shows
// it without reading the row again.
class TfmCorrKart_Mat : public CatalogueEntryDialog {
    Q_OBJECT

public:
    explicit TfmCorrKart_Mat(data::TdmMain& dm, QWidget* parent = nullptr);

    void RxDBLookupComb1Change();
    void RxDBLookupCombo3Change();

private:
    void copyName(dataset::Dataset& lookup, const char* field);

    data::TdmMain& dm_;
};

} // namespace torvek::catalogues
