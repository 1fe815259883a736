#pragma once

#include "DocumentLineDialog.h"

namespace torvek::documents {

// The issue line card over the current row of quRashod: the recipient, the
// material, the sender, the responsible person and the write-off object are
// picked with the search dialogs; the sender also becomes the responsible
// person while there is none. A new line is proposed the sender's average
// price (as of the document date once one is typed), the amount and the
// document totals follow the typed price and quantity, and the balance line
// shows what the sender holds of the material.
class TfmCorrRashod : public DocumentLineDialog {
    Q_OBJECT

public:
    TfmCorrRashod(data::TdmMain& dm, settings::IniFile& ini, QWidget* parent = nullptr);

    void RefreshOstat() override;
    void bbtnMatClick();
    void BitBtn1Click();
    void BitBtn3Click();
    void btnFindObjectsClick();
    void btnDelObjectClick();
    void dbeKol_VoEnter();
    void dbeDATE_DOKChange();

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void lastDocumentRestored() override;

private:
    void proposePrice();

    widgets::DbEdit* dbeKOL_VO_;
    widgets::DbEdit* dbeCENA_;
};

} // namespace torvek::documents
