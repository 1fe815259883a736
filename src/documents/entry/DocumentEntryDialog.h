#pragma once

#include "data/EntryDialogs.h"

#include <QDialog>
#include <QList>
#include <QVariantHash>

#include <initializer_list>
#include <optional>

class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QToolButton;

namespace torvek::dataset {
class DataSource;
class Dataset;
} // namespace torvek::dataset

namespace torvek::widgets {
class DbDateEdit;
class DbEdit;
} // namespace torvek::widgets

namespace torvek::data {
class TdmMain;
}

namespace torvek::documents {

// The shape the receipt, issue and balance entry dialogs share: labelled
// data-aware controls over the current row of a shared dataset that the
// caller has put into insert or edit state, the balance line, and "&Да" and
// "&Отмена". The dialog is announced to the data module while it exists, so
// that a successful post closes it. The dialog sees the keys before its
// controls: Enter answers "&Да" (the row is posted; a refusal keeps the
// dialog open with the typed values) and Esc "&Отмена" (the changes are
// discarded). The close box only closes.
class DocumentEntryDialog : public QDialog {
    Q_OBJECT

public:
    DocumentEntryDialog(data::TdmMain& dm, data::EntryDialogs::Kind kind,
                        dataset::DataSource& source, QWidget* parent);
    ~DocumentEntryDialog() override;

    dataset::Dataset& dataset() const;
    QLabel* balanceLabel() const { return laOstat_; }
    QPushButton* okButton() const { return btnOk_; }

    void btnOkClick();
    void btnCancelClick();

protected:
    data::TdmMain& dm() const { return dm_; }
    bool inserting() const;
    // A text field of the row without surrounding blanks.
    QString text(const char* field) const;
    void setValue(const char* field, const QVariant& value);
    void showBalance(const char* materialField, const char* warehouseField);

    // A field of the row and the field of the chosen search row it takes.
    struct Taken {
        const char* field;
        const char* from;
    };
    using Search = std::optional<QVariantHash> (*)(data::TdmMain&, QWidget*);
    // Runs the search dialog and puts what was chosen into the row. The
    // chosen fields, or nothing when the search was closed without OK or the
    // row refused a value (the error is shown).
    std::optional<QVariantHash> pick(Search search, std::initializer_list<Taken> taken);
    // A counterparty's SKLAD and NAIM into the code field and its name field.
    std::optional<QVariantHash> pickCounterparty(const char* codeField, const char* nameField);
    // A material's KOD_MAT and NAIM into KOD_MAT and NAIM_MAT.
    std::optional<QVariantHash> pickMaterial();

    widgets::DbEdit* addEdit(const QString& label, const char* field);
    // An edit that the row keeps but the user never sees.
    widgets::DbEdit* addHiddenEdit(const QString& label, const char* field);
    widgets::DbDateEdit* addDateEdit(const QString& label, const char* field);
    widgets::DbEdit* addDisplay(const QString& label, const char* field);
    // A read-only display of a code with its "..." button, and another
    // control beside them when given.
    QToolButton* addLookup(const QString& label, const char* field, const QString& hint,
                           const char* buttonName, QWidget* beside = nullptr);
    // IDNUM, IDUSER and DATE_M, read only.
    void addAuditDisplays();
    // Further rows go into the next column.
    void startColumn();
    // A line across the whole dialog under the fields.
    void addLine(QWidget* line);
    void addButton(QPushButton* button);
    void setFirstControl(QWidget* control) { firstControl_ = control; }

    // What OK remembers before posting; nothing by default.
    virtual void rememberDocument() {}
    // Runs however the dialog closes.
    virtual void FormClose() {}

    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    bool FormKeyDown(QKeyEvent& event);
    void addRow(const QString& label, QWidget* control, const char* field,
                std::initializer_list<QWidget*> after = {});
    void setButtonsLastInTabOrder();

    data::TdmMain& dm_;
    dataset::DataSource& source_;
    data::EntryDialogs::Registration registration_;
    QGridLayout* fields_;
    QGridLayout* lines_;
    QHBoxLayout* buttons_;
    int column_ = 0;
    int row_ = 0;
    QLabel* laOstat_;
    QPushButton* btnOk_;
    QPushButton* btnCancel_;
    QList<QPushButton*> extraButtons_;
    QWidget* firstControl_ = nullptr;
    // The last control of the rows so far: Tab goes from it to the buttons.
    QWidget* lastControl_ = nullptr;
    bool tabOrderSet_ = false;
};

} // namespace torvek::documents
