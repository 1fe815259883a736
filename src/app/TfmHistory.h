#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace torvek::app {

// "История изменений в программе": the release notes, newest first, with
// the legend of their markers.
class TfmHistory : public QDialog {
    Q_OBJECT

public:
    explicit TfmHistory(QWidget* parent = nullptr);

    // The notes as the program carries them.
    static QString releaseNotes();

    QPlainTextEdit* notes() const { return meHistory_; }
    QPushButton* btnOk() const { return btnOk_; }

private:
    QPlainTextEdit* meHistory_;
    QPushButton* btnOk_;
};

} // namespace torvek::app
