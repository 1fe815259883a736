#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace torvek::settings {
class IniFile;
}

namespace torvek::documents {

// "Дополнительная информация" of the waybills: one free line (the
// recipient's name, the power of attorney) printed after the recipient. The
// text is kept in the settings file between runs: read when the dialog is
// made, written when it closes, however it closes.
class TfmDopInfo : public QDialog {
    Q_OBJECT

public:
    // The settings file is the workstation's one, which outlives the dialog.
    explicit TfmDopInfo(settings::IniFile& settings, QWidget* parent = nullptr);

    QString text() const;

    QLineEdit* edDopInfo() const { return edDopInfo_; }
    QPushButton* btnClose() const { return btnClose_; }

    void done(int result) override;

private:
    void FormClose();

    settings::IniFile& settings_;
    QLineEdit* edDopInfo_;
    QPushButton* btnClose_;
};

} // namespace torvek::documents
