#pragma once

#include <QDialog>

class QLabel;

namespace torvek::tools {

// "Информация об импорте/экспорте": a borderless window that stays on top in
// the middle of the screen while the exchange writes or reads its files, with
// a running animation and a label of up to three lines.
class TfmExpImpWait : public QDialog {
    Q_OBJECT

public:
    explicit TfmExpImpWait(QWidget* parent = nullptr);

    QLabel* label() const { return label_; }
    // The three lines, painted at once.
    void setLines(const QString& first, const QString& second, const QString& third);

private:
    QLabel* label_;
};

} // namespace torvek::tools
