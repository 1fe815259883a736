#pragma once

#include "DeskCalculator.h"

#include <QDialog>

#include <functional>

class QGridLayout;
class QLineEdit;

namespace torvek::app {

// The desk calculator: digit, point, + − × ÷, = and C buttons (or the same
// keys on the keyboard) over a display whose text can be selected and
// copied; "Копировать" and Ctrl+C put the shown number on the clipboard.
class TfmCalc : public QDialog {
    Q_OBJECT

public:
    explicit TfmCalc(QWidget* parent = nullptr);

    QString displayText() const;
    void copyResult();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addButton(const QString& caption, int row, int column, std::function<void()> action);
    void refresh();

    DeskCalculator calculator_;
    QLineEdit* edDisplay_;
    QGridLayout* keys_;
};

} // namespace torvek::app
