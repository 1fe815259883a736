#pragma once

#include "SmallCatalogueWindow.h"

namespace torvek::catalogues {

// The catalogue of the write-off objects, with the object card.
class TfmKartObjects : public SmallCatalogueWindow {
    Q_OBJECT

public:
    TfmKartObjects(data::TdmMain& dm, settings::IniFile& settings, QWidget* parent = nullptr);

protected:
    void showEntryDialog() override;
};

} // namespace torvek::catalogues
