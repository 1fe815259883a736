#pragma once

#include <QDialog>

class QPushButton;

namespace torvek::data {
class TdmMain;
}

namespace torvek::widgets {
class DateEdit;
}

namespace torvek::app {

// "Выбор периода": moves the session to another reporting period and opens
// every dataset for it. Closing it any other way than "&Да" (or Enter)
// leaves the period as it was.
class TfmSelectDate : public QDialog {
    Q_OBJECT

public:
    explicit TfmSelectDate(data::TdmMain& dm, QWidget* parent = nullptr);

    widgets::DateEdit* deFromDate() const { return deFromDate_; }
    QPushButton* btnOk() const { return btnOk_; }

    void btnOkClick();

private:
    data::TdmMain& dm_;
    widgets::DateEdit* deFromDate_;
    QPushButton* btnOk_;
};

} // namespace torvek::app
