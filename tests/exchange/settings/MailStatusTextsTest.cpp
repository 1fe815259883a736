/*
 * Runs the mail status events in one sequence and checks the Russian lines they pass to the first
 * callback and the single call of the second.
 */
#include "exchange/settings/MailStatusTexts.h"

#include <QTest>

using torvek::exchange::MailStatusTexts;

class MailStatusTextsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void texts() {
        QStringList line;
        int idles = 0;
        MailStatusTexts status([&](const QString& text) { line.append(text); }, [&] { ++idles; });
        status.beforeSend();
        status.encodingAttachment("daylireport.zip", 4711);
        status.progress(40);
        status.failed("5.1.1 Recipient refused");
        status.afterSend("2.0.0 Ok: queued");
        // Only the server's text is shown; the number 3 does not appear in the line.
        status.retrieved(3, "message follows");
        // Adds no line, it just calls the second callback, so six lines come from seven events.
        status.idle();
        QCOMPARE(line,
                 QStringList({"Выполнено: 0 %", "Декодирование daylireport.zip длиной 4711 байт",
                              "Выполнено: 40 %", "Ошибка: 5.1.1 Recipient refused",
                              "2.0.0 Ok: queued", "message follows"}));
        QCOMPARE(idles, 1);
    }
};

QTEST_GUILESS_MAIN(MailStatusTextsTest)
#include "MailStatusTextsTest.moc"
