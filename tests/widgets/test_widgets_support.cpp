// The kit's supports: the hourglass, the message boxes with their exact
// texts, and the error box that stops an action without letting its
// exception out.
#include "support/ScriptedMessages.h"

#include "widgets/BusyCursor.h"
#include "widgets/DefaultErrorBox.h"
#include "widgets/QtMessages.h"

#include "platform/dataset/Error.h"
#include "platform/fb/Error.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QtTest>

using namespace torvek;

namespace {

// Carries what a modal box showed back to the test body. The box is gone by the time the blocking
// call returns, so answerBox copies its text, icon and button labels here while it is still up,
// and the test compares them afterwards.
struct BoxSeen {
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Looks at the modal box once it is up, then clicks the button with `click`.
void answerBox(BoxSeen& seen, const QString& click) {
    // Must be queued before the call that opens the box: that call blocks, and the timer fires
    // inside the box's own event loop. `seen` is captured by reference, so it has to outlive that
    // loop; `click` is copied.
    QTimer::singleShot(0, [&seen, click] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // On failure this returns from the lambda only; the test body carries on with `seen` still
        // at its defaults.
        QVERIFY(box);
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        // The match is exact, mnemonic ampersand included: "Да" would not find "&Да", and the box
        // would stay open.
        for (QAbstractButton* button : box->buttons())
            if (button->text() == click)
                QTest::mouseClick(button, Qt::LeftButton);
    });
}

} // namespace

class TestWidgetsSupport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void busyCursorIsRestoredAfterAnException() {
        QVERIFY(!QApplication::overrideCursor());
        try {
            widgets::BusyCursor busy;
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            {
                // Two overrides are now stacked. Unwinding destroys `nested`, then `busy`, and
                // each must pop its own entry, or the final check still finds a cursor.
                widgets::BusyCursor nested;
                throw std::runtime_error("сбой");
            }
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    void questionsShowYesAndNo_data() {
        QTest::addColumn<QString>("click");
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << "&Да" << true;
        QTest::newRow("no") << "&Нет" << false;
    }

    void questionsShowYesAndNo() {
        QFETCH(QString, click);
        QFETCH(bool, answer);
        widgets::QtMessages messages;
        BoxSeen seen;
        answerBox(seen, click);
        QCOMPARE(messages.confirm(QStringLiteral("Удалить запись?")), answer);
        QCOMPARE(seen.text, QStringLiteral("Удалить запись?"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons, (QStringList{"&Да", "&Нет"}));
    }

    void refusalsShowAnErrorIconWithOk() {
        widgets::QtMessages messages;
        BoxSeen seen;
        answerBox(seen, QStringLiteral("OK"));
        messages.error(QStringLiteral("Код материала не может быть пустым"));
        QCOMPARE(seen.text, QStringLiteral("Код материала не может быть пустым"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons.size(), 1);
    }

    void theErrorBoxShowsTheErrorsOwnWords_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // `kind` picks the exception type thrown below: 0 is fb::Error, 1 is dataset::Error, and 2
        // falls through to std::runtime_error.
        QTest::newRow("database") << 0 << "violation of PRIMARY or UNIQUE KEY constraint";
        QTest::newRow("dataset") << 1 << "В наборе данных нет поля NAIM";
        QTest::newRow("other") << 2 << "нет места на диске";
    }

    void theErrorBoxShowsTheErrorsOwnWords() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        test::ScriptedMessages messages;
        data::Messages* before = widgets::DefaultErrorBox::setMessages(&messages);
        const bool ran = widgets::DefaultErrorBox::run([&] {
            if (kind == 0)
                throw fb::Error(-803, {}, text);
            if (kind == 1)
                throw dataset::Error(text);
            throw std::runtime_error(text.toStdString());
        });
        // Restored before the checks, because a failing QVERIFY or QCOMPARE returns at once and
        // would leave the error box pointing at a destroyed local.
        widgets::DefaultErrorBox::setMessages(before);
        QVERIFY(!ran);
        QCOMPARE(messages.texts(), QStringList{text});
        QCOMPARE(messages.shown().first().kind, data::Messages::Kind::Error);
        // An action that throws nothing makes run return true.
        QVERIFY(widgets::DefaultErrorBox::run([] {}));
    }

    void theErrorBoxIsARealBoxByDefault() {
        BoxSeen seen;
        answerBox(seen, QStringLiteral("OK"));
        widgets::DefaultErrorBox::run([] { throw dataset::Error(QStringLiteral("Нет строки")); });
        QCOMPARE(seen.text, QStringLiteral("Нет строки"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
    }
};

QTEST_MAIN(TestWidgetsSupport)
#include "test_widgets_support.moc"
