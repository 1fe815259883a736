#pragma once

#include "SmallCatalogueEntry.h"

namespace torvek::catalogues {

// The card of a country of origin; a new one comes with the next free code proposed.
class TfmCorrCountry : public SmallCatalogueEntry {
    Q_OBJECT

public:
    explicit TfmCorrCountry(data::TdmMain& dm, QWidget* parent = nullptr);
};

} // namespace torvek::catalogues
