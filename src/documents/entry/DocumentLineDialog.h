#pragma once

#include "DocumentEntryDialog.h"
#include "RememberedDocument.h"
#include "TypedTotals.h"

namespace torvek::settings {
class IniFile;
}

namespace torvek::documents {

// The shape the receipt and issue line cards share: the document's number,
// number in order and date head the fields; the material is picked with its
// usual correspondent account; the document totals stand under the fields;
// and "&Последний" brings back the document of the last line for which OK
// was pressed. A subclass adds its own rows between the head and
// finishForm().
class DocumentLineDialog : public DocumentEntryDialog {
    Q_OBJECT

public:
    QPushButton* lastButton() const { return btnLast_; }
    QLabel* quantityTotalLabel() const { return totals_.quantityLabel(); }
    QLabel* amountTotalLabel() const { return totals_.amountLabel(); }

    // Shows what the line's warehouse holds of its material.
    virtual void RefreshOstat() = 0;
    void btnLastClick();
    void BitBtn2Click();

protected:
    // The remembered values name the hidden labels and their fields; the
    // totals come from the named procedure.
    DocumentLineDialog(data::TdmMain& dm, data::EntryDialogs::Kind kind,
                       dataset::DataSource& source, settings::IniFile& ini,
                       QList<RememberedDocument::Value> remembered, const QString& totalsProcedure,
                       QWidget* parent);

    widgets::DbDateEdit* dateEdit() const { return dbeDATE_DOK_; }
    // The material's code with its "..." button.
    void addMaterialLookup();
    // The audit displays, the totals and "&Последний" close the form; the
    // balance line is read. The last call of a subclass's constructor.
    void finishForm();
    // The number typed into an edit as its field reads it.
    std::optional<double> typedNumber(widgets::DbEdit* edit) const;
    // The document totals with this line at the typed values, once the
    // document has a date.
    void refreshTotals(double quantity, double amount, const char* warehouseField);
    // After "&Последний" has brought the document back.
    virtual void lastDocumentRestored() {}

    void rememberDocument() override;
    void FormClose() override;

private:
    void FormCreate();
    // The first four characters of a material code are its balance account,
    // the usual correspondent account: proposed while the row has none.
    void proposeCorrAccount(const QString& material);

    RememberedDocument remembered_;
    TypedTotals totals_;
    QPushButton* btnLast_;
    widgets::DbEdit* dbeNUM_DOK_;
    widgets::DbDateEdit* dbeDATE_DOK_;
};

} // namespace torvek::documents
