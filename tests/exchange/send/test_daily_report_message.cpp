/*
 * Pins the exact Russian text of the daily report mail: the fixed subject and the body lines built
 * from a report date and a period start. Two data-driven tests send the twelve months and two
 * zero-padded dates through the same static functions.
 */
#include "exchange/send/DailyReportMessage.h"

#include <QTest>

using torvek::exchange::DailyReportMessage;

class DailyReportMessageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bodyOfTheFifthOfMarch2001() {
        // The two dates are formatted differently: the report date is spelled out with an unpadded
        // day, the period start becomes 01.03.2001. The fourth line is empty.
        QCOMPARE(DailyReportMessage::bodyLines(QDate(2001, 3, 5), QDate(2001, 3, 1)),
                 QStringList({"Суточный отчет кладовщика от 5 марта 2001 года",
                              "Пожалуйста, смотрите вложенные файлы",
                              "Отчетный период (01.03.2001)", ""}));
    }

    void monthsInTheGenitive_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("name");
        const char* names[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                               "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
        // QDate months start at 1 and the array at 0, so month 3 takes names[2], "марта".
        for (int month = 1; month <= 12; ++month)
            QTest::newRow(names[month - 1]) << month << QString::fromUtf8(names[month - 1]);
    }
    void monthsInTheGenitive() {
        QFETCH(int, month);
        QFETCH(QString, name);
        // Day 28 exists in every month, so each row builds a valid date.
        QCOMPARE(DailyReportMessage::spelledDate(QDate(2026, month, 28)),
                 "28 " + name + " 2026 года");
    }

    void periodStartIsAShortDate_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("line");
        QTest::newRow("first of January") << QDate(2000, 1, 1) << "Отчетный период (01.01.2000)";
        QTest::newRow("first of December") << QDate(2026, 12, 1) << "Отчетный период (01.12.2026)";
    }
    void periodStartIsAShortDate() {
        QFETCH(QDate, start);
        QFETCH(QString, line);
        QCOMPARE(DailyReportMessage::bodyLines(QDate(2026, 12, 18), start).at(2), line);
    }

    void subjectIsFixed() { QCOMPARE(DailyReportMessage::subject, "KESTRAVON.Daylireport"); }
};

QTEST_GUILESS_MAIN(DailyReportMessageTest)
#include "test_daily_report_message.moc"
