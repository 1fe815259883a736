#pragma once

#include "DocumentEntryDialog.h"
#include "RememberedDocument.h"
#include "TypedTotals.h"

namespace torvek::settings {
class IniFile;
}

namespace torvek::documents {

// The receipt line card over the current row of quPrihod: the supplier, the
// material and the recipient are picked with the search dialogs, the price
// and the document totals follow the typed quantity and amount, and the
// balance line shows what the recipient holds of the material.
// "&Последний" brings back the document of the last receipt for which OK
// was pressed.
class TfmCorrPrihod : public DocumentEntryDialog {
    Q_OBJECT

public:
    TfmCorrPrihod(data::TdmMain& dm, settings::IniFile& ini, QWidget* parent = nullptr);

    QPushButton* lastButton() const { return btnLast_; }
    QLabel* quantityTotalLabel() const { return totals_.quantityLabel(); }
    QLabel* amountTotalLabel() const { return totals_.amountLabel(); }

    void RefreshOstat();
    void btnLastClick();
    void bbtnMatClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void dbeKOL_VOChange();

protected:
    void rememberDocument() override;
    void FormClose() override;

private:
    void FormCreate();

    RememberedDocument remembered_;
    TypedTotals totals_;
    widgets::DbEdit* dbeNUM_DOK_;
    widgets::DbDateEdit* dbeDATE_DOK_;
    widgets::DbEdit* dbeKOL_VO_;
    widgets::DbEdit* dbeSUMMA_;
    QPushButton* btnLast_;
};

} // namespace torvek::documents
