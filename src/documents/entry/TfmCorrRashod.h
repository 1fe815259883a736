#pragma once

#include "DocumentEntryDialog.h"
#include "RememberedDocument.h"
#include "TypedTotals.h"

namespace torvek::settings {
class IniFile;
}

namespace torvek::documents {

// The issue line card over the current row of quRashod: the recipient, the
// material, the sender, the responsible person and the write-off object are
// picked with the search dialogs; the sender also becomes the responsible
// person while there is none. A new line is proposed the sender's average
// price (as of the document date once one is typed), the amount and the
// document totals follow the typed price and quantity, and the balance line
// shows what the sender holds of the material. "&Последний" brings back the
// document of the last issue for which OK was pressed.
class TfmCorrRashod : public DocumentEntryDialog {
    Q_OBJECT

public:
    TfmCorrRashod(data::TdmMain& dm, settings::IniFile& ini, QWidget* parent = nullptr);

    QPushButton* lastButton() const { return btnLast_; }
    QLabel* quantityTotalLabel() const { return totals_.quantityLabel(); }
    QLabel* amountTotalLabel() const { return totals_.amountLabel(); }

    void RefreshOstat();
    void btnLastClick();
    void bbtnMatClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void btnFindObjectsClick();
    void btnDelObjectClick();
    void dbeKol_VoEnter();
    void dbeDATE_DOKChange();

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void rememberDocument() override;
    void FormClose() override;

private:
    void FormCreate();
    void proposePrice();

    RememberedDocument remembered_;
    TypedTotals totals_;
    widgets::DbEdit* dbeNUM_DOK_;
    widgets::DbDateEdit* dbeDATE_DOK_;
    widgets::DbEdit* dbeKOL_VO_;
    widgets::DbEdit* dbeCENA_;
    QPushButton* btnLast_;
};

} // namespace torvek::documents
