#pragma once

#include "DocumentListWindow.h"

namespace torvek::documents {

// The balances brought into the period at the selected warehouse.
class TfmOstatky : public DocumentListWindow {
    Q_OBJECT

public:
    TfmOstatky(data::TdmMain& dm, settings::IniFile& settings, QWidget* parent = nullptr);

    void btnFindClick() override;
};

} // namespace torvek::documents
