#pragma once

#include "data/EntryDialogs.h"

#include <QDialog>

class QFormLayout;
class QKeyEvent;
class QPushButton;

namespace torvek::dataset {
class DataSource;
class Dataset;
} // namespace torvek::dataset

namespace torvek::widgets {
class DbEdit;
class DbLookupCombo;
} // namespace torvek::widgets

namespace torvek::data {
class TdmMain;
}

namespace torvek::catalogues {

// The card of a catalogue row: labelled data-aware controls over the row the
// caller has put into insert or edit state, then "&Да" and "&Отмена". It is
// announced to the data module for its whole life, so that a successful post
// closes it. Enter answers "&Да": a row being edited is posted (the data
// module closes the card once it is stored; a refusal keeps the card open
// with the typed values). Esc and "&Отмена" discard the changes and close.
// The close box only closes, leaving the row as it is.
class CatalogueEntryDialog : public QDialog {
    Q_OBJECT

public:
    CatalogueEntryDialog(data::TdmMain& dm, data::EntryDialogs::Kind kind,
                         dataset::DataSource& source, QWidget* parent);
    ~CatalogueEntryDialog() override;

    dataset::Dataset* dataset() const;
    // The edit of the row's code: focused on opening, and a read-only display
    // when an existing row is corrected.
    widgets::DbEdit* codeEdit() const { return codeEdit_; }
    QPushButton* okButton() const { return btnOk_; }
    QPushButton* cancelButton() const { return btnCancel_; }

    void btnOkClick();
    void btnCancelClick();

protected:
    widgets::DbEdit* addCodeEdit(const QString& label, const char* field);
    widgets::DbEdit* addEdit(const QString& label, const char* field);
    widgets::DbLookupCombo* addLookup(const QString& label, const char* field,
                                      dataset::Dataset& lookup, const char* keyField);
    widgets::DbEdit* addDisplay(const QString& label, const char* field);
    // IDNUM, IDUSER and DATE_M, read only; the buttons follow them.
    void addAuditDisplays();

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void addRow(const QString& label, QWidget* control, const char* field);

    dataset::DataSource& source_;
    data::EntryDialogs::Registration registration_;
    QFormLayout* form_;
    widgets::DbEdit* codeEdit_ = nullptr;
    QPushButton* btnOk_;
    QPushButton* btnCancel_;
};

} // namespace torvek::catalogues
