/*
 * Turns button clicks and key presses into calls on a single DeskCalculator and copies its display
 * text into a read-only field. The calculator knows nothing of the field, so both the button
 * handler and the key handler finish with refresh(); without it the old number would stay on show.
 * The dialog itself does no arithmetic and holds no number.
 */
#include "TfmCalc.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvek::app {

namespace {

using Operation = DeskCalculator::Operation;

struct OperationKey {
    const char* caption;
    Operation operation;
    int row;
};
const OperationKey operationKeys[] = {{"÷", Operation::Divide, 0},
                                      {"×", Operation::Multiply, 1},
                                      {"−", Operation::Subtract, 2},
                                      {"+", Operation::Add, 3}};

} // namespace

TfmCalc::TfmCalc(QWidget* parent)
    : QDialog(parent), edDisplay_(new QLineEdit(this)), keys_(new QGridLayout) {
    setObjectName(QStringLiteral("fmCalc"));
    setWindowTitle(QStringLiteral("Калькулятор"));
    edDisplay_->setObjectName(QStringLiteral("edDisplay"));
    edDisplay_->setReadOnly(true);
    edDisplay_->setAlignment(Qt::AlignRight);
    edDisplay_->setFocusPolicy(Qt::ClickFocus);
    QFont large = edDisplay_->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    edDisplay_->setFont(large);

    // Places the digits with 1 at the bottom left: 1 goes to row 2, column 0; 5 goes to row 2 - 4
    // / 3 = 1, column 1; 9 goes to row 0, column 2.
    for (int value = 1; value <= 9; ++value)
        addButton(QString::number(value), 2 - (value - 1) / 3, (value - 1) % 3,
                  [this, value] { calculator_.digit(value); });
    addButton(QStringLiteral("0"), 3, 0, [this] { calculator_.digit(0); });
    addButton(QStringLiteral("."), 3, 1, [this] { calculator_.point(); });
    addButton(QStringLiteral("="), 3, 2, [this] { calculator_.equals(); });
    for (const OperationKey& key : operationKeys)
        addButton(QString::fromUtf8(key.caption), key.row, 3,
                  [this, operation = key.operation] { calculator_.operation(operation); });
    addButton(QStringLiteral("C"), 4, 0, [this] { calculator_.clear(); });
    auto* copy = new QPushButton(QStringLiteral("Копировать"), this);
    copy->setObjectName(QStringLiteral("btnCopy"));
    copy->setAutoDefault(false);
    copy->setFocusPolicy(Qt::NoFocus);
    connect(copy, &QPushButton::clicked, this, &TfmCalc::copyResult);
    keys_->addWidget(copy, 4, 1, 1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edDisplay_);
    layout->addLayout(keys_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    refresh();
}

void TfmCalc::addButton(const QString& caption, int row, int column, std::function<void()> action) {
    auto* button = new QPushButton(caption, this);
    // No button takes the focus or becomes the dialog's default, so Return does not press one and
    // is left to mean equals in keyPressEvent().
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumSize(48, 36);
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        action();
        refresh();
    });
    keys_->addWidget(button, row, column);
}

QString TfmCalc::displayText() const {
    return edDisplay_->text();
}

void TfmCalc::refresh() {
    edDisplay_->setText(calculator_.display());
}

void TfmCalc::copyResult() {
    // After a failed calculation the clipboard gets an empty text, not what the display shows.
    QApplication::clipboard()->setText(calculator_.failed() ? QString() : calculator_.display());
}

void TfmCalc::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Keys such as the arrows carry no text; the null character then passes none of the character
    // tests below.
    const QChar typed = text.isEmpty() ? QChar() : text.front();
    if (event->matches(QKeySequence::Copy)) {
        copyResult();
        return;
    }
    // A comma counts as the decimal point, and the letter C clears in its Latin and Cyrillic
    // forms, in either case.
    if (typed.isDigit())
        calculator_.digit(typed.digitValue());
    else if (typed == u'.' || typed == u',')
        calculator_.point();
    else if (typed == u'+')
        calculator_.operation(Operation::Add);
    else if (typed == u'-')
        calculator_.operation(Operation::Subtract);
    else if (typed == u'*')
        calculator_.operation(Operation::Multiply);
    else if (typed == u'/')
        calculator_.operation(Operation::Divide);
    else if (typed == u'=' || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        calculator_.equals();
    else if (event->key() == Qt::Key_Delete || typed.toUpper() == u'C' || typed.toUpper() == u'С')
        calculator_.clear();
    else {
        // Keys the calculator does not use keep their usual meaning in a dialog, such as Escape to
        // close it.
        QDialog::keyPressEvent(event);
        return;
    }
    refresh();
}

} // namespace torvek::app
