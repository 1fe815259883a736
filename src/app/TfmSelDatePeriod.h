#pragma once

#include <QDate>
#include <QDialog>

class QPushButton;

namespace torvek::settings {
class IniFile;
}

namespace torvek::widgets {
class DateEdit;
}

namespace torvek::app {

// "Выбор периода" of the reports: a range of days from "С:" to "по:". The
// "С:" date is kept in the settings file between runs; "по:" starts at the
// end of the reporting period. Closing never leaves the range reversed.
class TfmSelDatePeriod : public QDialog {
    Q_OBJECT

public:
    // The settings file is the workstation's one, which outlives the dialog.
    explicit TfmSelDatePeriod(settings::IniFile& settings, QWidget* parent = nullptr);

    QDate fromDate() const;
    QDate toDate() const;
    void setFromDate(const QDate& date);
    void setToDate(const QDate& date);

    widgets::DateEdit* deFromDate() const { return deFromDate_; }
    widgets::DateEdit* deToDate() const { return deToDate_; }
    QPushButton* btnOk() const { return btnOk_; }
    QPushButton* btnCancel() const { return btnCancel_; }

    void done(int result) override;

private:
    void FormClose();

    settings::IniFile& settings_;
    widgets::DateEdit* deFromDate_;
    widgets::DateEdit* deToDate_;
    QPushButton* btnOk_;
    QPushButton* btnCancel_;
};

} // namespace torvek::app
