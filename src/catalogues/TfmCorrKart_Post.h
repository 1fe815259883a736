#pragma once

#include "CatalogueEntryDialog.h"

namespace torvek::catalogues {

// The counterparty card over the current row of the counterparties dataset.
// Choosing a kind copies its name into the row for the catalogue's grid.
class TfmCorrKart_Post : public CatalogueEntryDialog {
    Q_OBJECT

public:
    explicit TfmCorrKart_Post(data::TdmMain& dm, QWidget* parent = nullptr);

    void RxDBLookupCombo1Change();

private:
    data::TdmMain& dm_;
};

} // namespace torvek::catalogues
