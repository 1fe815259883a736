#pragma once

#include <QDialog>

class QPushButton;

namespace torvek::app {

class ScrollingText;

// "О программе": the emblem and a panel that scrolls the program's version
// information and a few words about it, round and round until "&Да".
class TfmAbout : public QDialog {
    Q_OBJECT

public:
    explicit TfmAbout(QWidget* parent = nullptr);

    // The panel's whole text: the version information, then the description.
    static QString panelText();

    ScrollingText* panel() const { return paScroll_; }
    QPushButton* btnOk() const { return btnOk_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ScrollingText* paScroll_;
    QPushButton* btnOk_;
};

} // namespace torvek::app
