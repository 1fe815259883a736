#pragma once

#include "DocumentEntryDialog.h"

namespace torvek::documents {

// The balance line card over the current row of quOstatky: the warehouse
// and the material are picked with the search dialogs (the material brings
// its catalogue price as a guide), and the balance line shows what the
// warehouse holds of the material.
class TfmCorrOstatky : public DocumentEntryDialog {
    Q_OBJECT

public:
    explicit TfmCorrOstatky(data::TdmMain& dm, QWidget* parent = nullptr);

    void RefreshOstat();
    void btnSkladClick();
    void btnMatClick();

private:
    void FormCreate();
};

} // namespace torvek::documents
