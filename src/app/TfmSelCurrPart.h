#pragma once

#include <QDialog>

class QKeyEvent;
class QPushButton;

namespace torvek::data {
class MainView;
class TdmMain;
} // namespace torvek::data

namespace torvek::widgets {
class DbGrid;
}

namespace torvek::app {

// "Выбор рабочей части": the parts of KART_PART, on the current one. The
// chosen part becomes the session's and the balances, receipts and issues
// are read again for it. Enter applies it and keeps the list open for
// another look; "&Да" applies it and closes.
class TfmSelCurrPart : public QDialog {
    Q_OBJECT

public:
    TfmSelCurrPart(data::TdmMain& dm, data::MainView& view, QWidget* parent = nullptr);

    widgets::DbGrid* grid() const { return dbgrPart_; }
    QPushButton* btnOk() const { return btnOk_; }

    void btnOkClick();
    // Makes the selected row's part the current one; an unchanged part
    // changes nothing.
    void applyPart();

private:
    bool FormKeyDown(QKeyEvent& event);

    data::TdmMain& dm_;
    data::MainView& view_;
    widgets::DbGrid* dbgrPart_;
    QPushButton* btnOk_;
};

} // namespace torvek::app
