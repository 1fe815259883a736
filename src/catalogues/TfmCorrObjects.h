#pragma once

#include "SmallCatalogueEntry.h"

namespace torvek::catalogues {

// The card of a write-off object; a new one comes with the next free code proposed.
class TfmCorrObjects : public SmallCatalogueEntry {
    Q_OBJECT

public:
    explicit TfmCorrObjects(data::TdmMain& dm, QWidget* parent = nullptr);
};

} // namespace torvek::catalogues
