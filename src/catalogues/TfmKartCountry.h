#pragma once

#include "SmallCatalogueWindow.h"

namespace torvek::catalogues {

// The catalogue of the countries of origin, with the country card; it has no print.
class TfmKartCountry : public SmallCatalogueWindow {
    Q_OBJECT

public:
    TfmKartCountry(data::TdmMain& dm, settings::IniFile& settings, QWidget* parent = nullptr);

protected:
    void showEntryDialog() override;
};

} // namespace torvek::catalogues
