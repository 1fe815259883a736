// The desk calculator of the main window's service menu: its arithmetic,
// its buttons and keys, and the result on the clipboard.
#include "app/DeskCalculator.h"
#include "app/TfmCalc.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QtTest>

using namespace torvek;
using app::DeskCalculator;

namespace {

// Feeds a calculator one key per character: digits, '.', + - * /, '=' and 'C'.
void type(DeskCalculator& calculator, const QString& keys) {
    using Operation = DeskCalculator::Operation;
    // Keys go in strictly from left to right into the one calculator passed in. A character
    // outside the set matches no branch and is skipped without a failure, so a mistyped row tests
    // a shorter input than it shows.
    for (const QChar key : keys) {
        if (key.isDigit())
            calculator.digit(key.digitValue());
        else if (key == u'.')
            calculator.point();
        else if (key == u'+')
            calculator.operation(Operation::Add);
        else if (key == u'-')
            calculator.operation(Operation::Subtract);
        else if (key == u'*')
            calculator.operation(Operation::Multiply);
        else if (key == u'/')
            calculator.operation(Operation::Divide);
        else if (key == u'=')
            calculator.equals();
        else if (key == u'C')
            calculator.clear();
    }
}

} // namespace

// The calculator is tested at two levels: the table rows drive DeskCalculator directly, while the
// last test works the TfmCalc dialog through mouse and key events.
class TestMainWindowCalc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before arithmetic() and then calls that once per row. The column names and
    // types must match its QFETCH lines.
    void arithmetic_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::newRow("nothing yet") << ""
                                     << "0";
        QTest::newRow("entry") << "125"
                               << "125";
        QTest::newRow("leading zeros") << "007"
                                       << "7";
        QTest::newRow("sum") << "2+3="
                             << "5";
        // There is no operator precedence: 2+3 gives 5, then 5*4 gives 20, where precedence would
        // give 14.
        QTest::newRow("left to right") << "2+3*4="
                                       << "20";
        QTest::newRow("running result") << "10-4+"
                                        << "6";
        // The minus replaces the pending multiplication and is not read as a sign, so this is 8-2
        // and not 8*(-2).
        QTest::newRow("second operation replaces the first") << "8*-2="
                                                             << "6";
        QTest::newRow("decimals") << "1.5*2="
                                  << "3";
        QTest::newRow("one point only") << "1..2+0="
                                        << "1.2";
        // The quotient 36.04869565217391... is shown to 15 significant digits, two before the
        // point and thirteen after it.
        QTest::newRow("price by quantity") << "829.12/23="
                                           << "36.0486956521739";
        // In binary doubles this sum leaves about 5.6e-17, which must not reach the display.
        QTest::newRow("difference of equals") << "0.1+0.2-0.3="
                                              << "0";
        QTest::newRow("negative result") << "3-5="
                                         << "-2";
        // A digit after equals starts afresh, giving 7 and not 57, whereas an operation in the
        // next row carries the 5 on.
        QTest::newRow("new number after equals") << "2+3=7"
                                                 << "7";
        QTest::newRow("result goes on") << "2+3=*2="
                                        << "10";
        // Clear also drops the pending 2+, otherwise the result would be 6.
        QTest::newRow("clear") << "2+3C4="
                               << "4";
        // Of seventeen digits typed, the last two are ignored.
        QTest::newRow("fifteen digits at most") << "12345678901234567"
                                                << "123456789012345";
        QTest::newRow("division by zero") << "5/0="
                                          << "Ошибка: деление на ноль";
        // The equals typed during the error changes nothing that follows; 7 then starts a clean
        // sum, 7+1.
        QTest::newRow("error until the next number") << "5/0=7+1="
                                                     << "8";
    }

    void arithmetic() {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        DeskCalculator calculator;
        type(calculator, keys);
        QCOMPARE(calculator.display(), display);
    }

    // The steps share one dialog and build on each other's result, so their order matters.
    void buttonsKeysAndClipboard() {
        app::TfmCalc dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Looks a button up by its exact caption and returns null when none matches.
        const auto button = [&](const QString& caption) {
            for (QPushButton* candidate : dialog.findChildren<QPushButton*>())
                if (candidate->text() == caption)
                    return candidate;
            return static_cast<QPushButton*>(nullptr);
        };
        for (const char* caption : {"7", "×", "6", "="})
            QTest::mouseClick(button(QString::fromUtf8(caption)), Qt::LeftButton);
        QCOMPARE(dialog.displayText(), QStringLiteral("42"));

        // Typing continues from the 42 left by the mouse clicks: 42/4 is 10.5. Return acts as
        // equals and must leave the dialog open.
        QTest::keyClicks(&dialog, QStringLiteral("/4"));
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(dialog.displayText(), QStringLiteral("10.5"));
        QVERIFY(dialog.isVisible());

        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnCopy")),
                          Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("10.5"));
        QTest::mouseClick(button(QStringLiteral("C")), Qt::LeftButton);
        QCOMPARE(dialog.displayText(), QStringLiteral("0"));
        // A typed comma serves as the decimal separator, but the copied text has a point.
        QTest::keyClicks(&dialog, QStringLiteral("3,25"));
        QTest::keySequence(&dialog, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("3.25"));

        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(TestMainWindowCalc)
#include "test_main_window_calc.moc"
