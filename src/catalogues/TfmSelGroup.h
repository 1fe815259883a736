#pragma once

#include <QDialog>

class QPushButton;

namespace torvek::data {
class TdmMain;
}

namespace torvek::widgets {
class DbGrid;
}

namespace torvek::catalogues {

// Chooses a material group: the groups in a read-only grid whose titles
// re-order them, and "&Да", which answers OK with the groups' current row.
// Closing the window any other way answers Cancel.
class TfmSelGroup : public QDialog {
    Q_OBJECT

public:
    explicit TfmSelGroup(data::TdmMain& dm, QWidget* parent = nullptr);

    widgets::DbGrid* grid() const { return dbgrGroup_; }
    QPushButton* okButton() const { return btnOk_; }

    void dbgrGroupTitleBtnClick(const QString& fieldName);

private:
    data::TdmMain& dm_;
    widgets::DbGrid* dbgrGroup_;
    QPushButton* btnOk_;
};

} // namespace torvek::catalogues
