#pragma once

#include "DocumentListWindow.h"

namespace torvek::documents {

// The period's issues from the selected warehouse. The issue entry narrows
// the materials list, so once the window is closed the materials dataset is
// open for account "0000" again, as after start-up.
class TfmRashod : public DocumentListWindow {
    Q_OBJECT

public:
    TfmRashod(data::TdmMain& dm, settings::IniFile& settings, QWidget* parent = nullptr);

    void btnFindClick() override;

protected:
    void formClosed() override;
};

} // namespace torvek::documents
