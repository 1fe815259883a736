#pragma once

#include "DocumentListWindow.h"

namespace torvek::documents {

// The period's receipts at the selected warehouse.
class TfmPrihod : public DocumentListWindow {
    Q_OBJECT

public:
    TfmPrihod(data::TdmMain& dm, settings::IniFile& settings, QWidget* parent = nullptr);

    void btnFindClick() override;
};

} // namespace torvek::documents
