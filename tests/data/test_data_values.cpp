// The data module's small pieces that need no database: code proposals,
// numbers through their fixed text, the thousandth stock comparison, the
// entry-dialog registry, server-call names and result columns.
#include "data/CodeProposal.h"
#include "data/EntryDialogs.h"
#include "data/FixedText.h"
#include "data/ProcRow.h"
#include "data/StoredProc.h"
#include "data/rules/RashodRules.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/Transaction.h"
#include "support/LocaleRun.h"

#include <QLocale>
#include <QtTest>

#include <stdexcept>

using namespace torvek;
using Dialog = data::EntryDialogs::Kind;

// A test method with a partner ending in _data runs once per row of that partner and fetches its
// columns by name; the others run once. No database is ever attached: the tests that need a
// transaction build it on an attachment that was never connected. The default QLocale is state
// shared by the whole process, so it is set before the first test, and a test that changes it has
// to put it back before it can return.
class TestDataValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // An empty proposal stands for "nothing to offer": 999 has no three-digit successor, and a
    // code with a letter or a sign is not counted on. A null or blank greatest code starts the
    // numbering at 001.
    void codeProposal_data() {
        QTest::addColumn<QVariant>("greatest");
        QTest::addColumn<QString>("proposal");
        QTest::newRow("empty table") << QVariant() << QStringLiteral("001");
        QTest::newRow("blank code") << QVariant(QStringLiteral("   ")) << QStringLiteral("001");
        QTest::newRow("041") << QVariant(QStringLiteral("041")) << QStringLiteral("042");
        QTest::newRow("009") << QVariant(QStringLiteral("009")) << QStringLiteral("010");
        // The blank is dropped before counting and the result is padded to three digits, so "41 "
        // becomes 41, then 42, then "042".
        QTest::newRow("trailing blank") << QVariant(QStringLiteral("41 ")) << QStringLiteral("042");
        QTest::newRow("998") << QVariant(QStringLiteral("998")) << QStringLiteral("999");
        QTest::newRow("999: no room") << QVariant(QStringLiteral("999")) << QString();
        QTest::newRow("letters") << QVariant(QStringLiteral("A01")) << QString();
        QTest::newRow("sign") << QVariant(QStringLiteral("-01")) << QString();
    }

    void codeProposal() {
        QFETCH(QVariant, greatest);
        QFETCH(QString, proposal);
        // QString compares null and empty as equal, so the refused rows accept either form.
        QCOMPARE(data::CodeProposal::after(greatest), proposal);
    }

    void fixedText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("rounded");
        QTest::newRow("pads") << 10.0 << 3 << QStringLiteral("10.000") << 10.0;
        // As a double, 1.235 also lies just above the half, so this row is not an exact tie.
        QTest::newRow("half up") << 1.235 << 2 << QStringLiteral("1.24") << 1.24;
        // 1.0005 is stored a little below the half, 2.0005 a little above.
        QTest::newRow("binary below half") << 1.0005 << 3 << QStringLiteral("1.000") << 1.0;
        QTest::newRow("binary above half") << 2.0005 << 3 << QStringLiteral("2.001") << 2.001;
        QTest::newRow("no grouping")
            << 1234567.891 << 2 << QStringLiteral("1234567.89") << 1234567.89;
        QTest::newRow("negative") << -1.5 << 3 << QStringLiteral("-1.500") << -1.5;
    }

    void fixedText() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QFETCH(double, rounded);
        QCOMPARE(data::FixedText::format(value, decimals), text);
        // QCOMPARE compares doubles with a small relative tolerance, so the last binary digit of
        // the rounded value does not matter here.
        QCOMPARE(data::FixedText::rounded(value, decimals), rounded);
    }

    void fixedTextLimitsSignificantDigits() {
        // The third argument limits the significant digits. Ten of the twelve are used up before
        // the point, which leaves two decimals, 1234567890.12, and the third decimal is filled
        // with a zero.
        QCOMPARE(data::FixedText::format(1234567890.1234, 3, 12), QStringLiteral("1234567890.120"));
        // The workstation's Russian default locale names months and days;
        // numbers keep the system's separator.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        const QString russian = data::FixedText::format(1234.5, 3);
        const double rounded = data::FixedText::rounded(1234.5678, 2);
        // Both results are taken first and compared only after the locale is back: a failing
        // QCOMPARE returns at once and would leave the Russian locale to the tests that follow.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(russian, test::LocaleRun::decimal(QStringLiteral("1234.500")));
        // The rounding does not depend on the locale.
        QCOMPARE(rounded, 1234.57);
    }

    // Both sides are rounded to whole thousandths before they are compared, so a difference
    // smaller than that does not refuse an issue.
    void stockInThousandths_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("remaining");
        QTest::addColumn<bool>("fits");
        QTest::newRow("equal") << 10.0 << 10.0 << true;
        QTest::newRow("less") << 9.999 << 10.0 << true;
        // 10.0004 is 10000.4 thousandths and rounds to 10000, the same as the stock; 10.001 in the
        // next row gives 10001 and no longer fits.
        QTest::newRow("0.0004 more") << 10.0004 << 10.0 << true;
        QTest::newRow("0.001 more") << 10.001 << 10.0 << false;
        QTest::newRow("nothing left") << 0.001 << 0.0 << false;
        QTest::newRow("nothing from nothing") << 0.0 << 0.0 << true;
        // 1.0625 is exact: 1062.5 thousandths round to the even 1062.
        QTest::newRow("tie to even, remaining down") << 1.0626 << 1.0625 << false;
        // The quantity's 1062.5 goes to the even 1062 and equals the stock's 1062. Rounding halves
        // up would give 1063 and refuse it. In the row before, 1.0626 gives 1063 against 1062.
        QTest::newRow("tie to even, quantity down") << 1.0625 << 1.062 << true;
        QTest::newRow("negative remaining") << 1.0 << -2.0 << false;
    }

    void stockInThousandths() {
        QFETCH(double, quantity);
        QFETCH(double, remaining);
        QFETCH(bool, fits);
        QCOMPARE(data::RashodRules::fitsInStock(quantity, remaining), fits);
    }

    // A Registration announces its dialog for as long as it lives, and close() runs the callback
    // of the kind it is given, at most once per registration.
    void entryDialogsCloseOnlyWhileOpen() {
        data::EntryDialogs dialogs;
        int closed = 0;
        // Closing a kind that nobody has registered does nothing, so a caller need not ask
        // isOpen() first.
        dialogs.close(Dialog::TfmCorrPrihod);
        {
            data::EntryDialogs::Registration open(dialogs, Dialog::TfmCorrPrihod,
                                                  [&closed] { ++closed; });
            QVERIFY(dialogs.isOpen(Dialog::TfmCorrPrihod));
            QVERIFY(!dialogs.isOpen(Dialog::TfmCorrRashod));
            dialogs.close(Dialog::TfmCorrRashod);
            QCOMPARE(closed, 0);
            dialogs.close(Dialog::TfmCorrPrihod);
            QCOMPARE(closed, 1);
            // Closed once: a second post does not reach it again.
            QVERIFY(!dialogs.isOpen(Dialog::TfmCorrPrihod));
            dialogs.close(Dialog::TfmCorrPrihod);
            QCOMPARE(closed, 1);
        }
        {
            // The same kind can be registered again after the earlier registration is gone.
            // Leaving the scope must not run the callback, hence the count of 1 at the end.
            data::EntryDialogs::Registration open(dialogs, Dialog::TfmCorrPrihod,
                                                  [&closed] { ++closed; });
        }
        // Released without a post: gone from the registry.
        QVERIFY(!dialogs.isOpen(Dialog::TfmCorrPrihod));
        dialogs.close(Dialog::TfmCorrPrihod);
        QCOMPARE(closed, 1);
    }

    void procRowColumns() {
        const data::ProcRow row(QStringLiteral("GET_KOL_VO_MAT"),
                                {QStringLiteral("OSTATKY_KOL_VO"), QStringLiteral("NAIM_EDM")},
                                {2.5, QStringLiteral("ШТ")});
        // The column was declared in upper case and is found in lower case: the lookup ignores
        // case.
        QCOMPARE(row.number(u"ostatky_kol_vo"), 2.5);
        QCOMPARE(row.text(u"NAIM_EDM"), QStringLiteral("ШТ"));
        try {
            row.value(u"PRIHOD_KOL_VO");
            // Reached only if value() did not throw; without it the test would pass silently for a
            // column that was accepted.
            QFAIL("an unknown column must be refused");
        } catch (const fb::Error& error) {
            QVERIFY(error.message().contains(QStringLiteral("GET_KOL_VO_MAT")));
            QVERIFY(error.message().contains(QStringLiteral("PRIHOD_KOL_VO")));
        }
        // No row: the columns read as null.
        const data::ProcRow none(QStringLiteral("CHECK_PODOTCH"), {QStringLiteral("STATUS")}, {});
        // A row with column names but no values is the empty result. Its known columns can still
        // be read and give an empty text and zero.
        QVERIFY(none.isEmpty());
        QCOMPARE(none.text(u"STATUS"), QString());
        QCOMPARE(none.integer(u"STATUS"), 0);
    }

    // Each row holds something beyond a bare identifier: a second statement, nothing at all,
    // quotation marks, or an argument list.
    void procedureNamesArePlainIdentifiers_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("statement") << QStringLiteral("GET_KART_MAT; DELETE FROM KART_MAT");
        QTest::newRow("blank") << QString();
        QTest::newRow("quoted") << QStringLiteral("\"GET_KART_MAT\"");
        QTest::newRow("call") << QStringLiteral("GET_KART_MAT(1)");
    }

    void procedureNamesArePlainIdentifiers() {
        QFETCH(QString, name);
        fb::Attachment detached;
        fb::Transaction transaction(detached);
        data::StoredProc storedProc(transaction);
        // The name is refused with std::invalid_argument although there is no connection either,
        // so it is checked before the connection is needed. A plain name on the same setup gets as
        // far as fb::Error, as the next test shows.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, storedProc.call(name, {1}));
    }

    void transactionWithoutConnectionRefusesToStart() {
        fb::Attachment detached;
        fb::Transaction transaction(detached);
        QVERIFY_THROWS_EXCEPTION(fb::Error, transaction.start());
        // A failed start must not leave the transaction marked as active.
        QVERIFY(!transaction.isActive());
        data::StoredProc storedProc(transaction);
        QVERIFY_THROWS_EXCEPTION(fb::Error, storedProc.call(QStringLiteral("GET_FIELD_MAT_INS")));
    }
};

// QTEST_MAIN supplies main(). The .moc include after it is needed because the Q_OBJECT class is
// defined in a source file rather than a header.
QTEST_MAIN(TestDataValues)
#include "test_data_values.moc"
