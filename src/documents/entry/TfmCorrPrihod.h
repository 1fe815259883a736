#pragma once

#include "DocumentLineDialog.h"

namespace torvek::documents {

// The receipt line card over the current row of quPrihod: the supplier, the
// material and the recipient are picked with the search dialogs, the price
// and the document totals follow the typed quantity and amount, and the
// balance line shows what the recipient holds of the material.
class TfmCorrPrihod : public DocumentLineDialog {
    Q_OBJECT

public:
    TfmCorrPrihod(data::TdmMain& dm, settings::IniFile& ini, QWidget* parent = nullptr);

    void RefreshOstat() override;
    void bbtnMatClick();
    void BitBtn1Click();
    void dbeKOL_VOChange();

private:
    widgets::DbEdit* dbeKOL_VO_;
    widgets::DbEdit* dbeSUMMA_;
};

} // namespace torvek::documents
