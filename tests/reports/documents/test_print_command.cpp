// `torvek print` run as a process on a database made for the test: the list
// of forms, a waybill from a named database and a receipt order from a
// workstation's settings file, both read back from their PDFs, the refusal of
// a document without lines, and the usage errors.
#include "StockDocumentFixture.h"

#include "../engine/PdfReader.h"

#include "platform/settings/IniFile.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvek;

namespace {

// The -1 remains when the program did not start, ran too long or crashed, so a comparison with 0,
// 1 or 2 then fails.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs `torvek print` with the arguments and waits for it. TORVEK_BINARY_DIR must name the build
// folder; the rest of the environment, the locale included, is inherited.
Run runTorvek(const QStringList& arguments, const QString& keyFile) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces any key file named in the environment of whoever runs the tests. It has to be set
    // before start(), as the process takes its environment then.
    environment.insert(QStringLiteral("TORVEK_KEY_FILE"), keyFile);
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("TORVEK_BINARY_DIR") + QStringLiteral("/bin/torvek"),
                  QStringList{QStringLiteral("print")} + arguments);
    // False both when the program could not be started and after 60 seconds; the default Run tells
    // the caller of either by its exit code.
    if (!process.waitForFinished(60000))
        return {};
    // An exit code means something only after a normal exit, so a crash is reported as -1. The
    // output is decoded as UTF-8, which the Russian messages need in order to compare equal.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// With the multiline option ^ and $ in a pattern stand for the ends of each line, not of the whole
// text.
bool hasLine(const QString& page, const QString& pattern) {
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(page).hasMatch();
}

} // namespace

// All tests share one database and one folder, both prepared once in initTestCase(). After that
// they touch the database only through the program they run.
class TestPrintCommand : public QObject {
    Q_OBJECT

    std::unique_ptr<StockDocumentFixture> fixture_;
    // Holds the key file, the settings file and the PDFs, and is removed with the test object.
    QTemporaryDir folder_;

    QString path(const QString& name) const { return folder_.filePath(name); }
    Run print(const QStringList& arguments) {
        return runTorvek(arguments, path(QStringLiteral("secret.key")));
    }
    // For the tests that name the database on the command line. Only valid once initTestCase() has
    // made the fixture.
    QStringList database() const {
        return {QStringLiteral("--database"), fixture_->databasePath()};
    }

private Q_SLOTS:
    void initTestCase();
    void listsTheForms();
    void waybillFromANamedDatabase();
    void receiptOrderFromTheSettingsFile();
    void documentWithoutLinesIsRefused_data();
    void documentWithoutLinesIsRefused();
    void usageErrors_data();
    void usageErrors();
};

// The rows are written first and detach() comes last: it commits them and closes the connection,
// without which another process could not open the file.
void TestPrintCommand::initTestCase() {
    fixture_ = std::make_unique<StockDocumentFixture>();
    fixture_->addMaterial({QStringLiteral("10010001"), QStringLiteral("Болт М12"),
                           QStringLiteral("сорт 1"), QStringLiteral("12х40"),
                           QStringLiteral("Ст3")});
    // Quantity 2, amount 1234.5, document quantity 2; the waybill test expects the total as 1234
    // rubles 50 kopecks.
    fixture_->addIssue(QStringLiteral("40"), {{QStringLiteral("10010001"), 2, 1234.5, 2}});
    // Four units for 0.07 make a price of 0.0175, which shows how the receipt order rounds to
    // three decimals.
    fixture_->addReceipt(QStringLiteral("41"), {{QStringLiteral("10010001"), 4, 0.07, 4}});
    fixture_->detach();
}

void TestPrintCommand::listsTheForms() {
    // No database is given: the list has to work without one.
    const Run run = print({QStringLiteral("--list")});
    QCOMPARE(run.exitCode, 0);
    // Anchored at both ends, so the name and the caption must be all there is on the line.
    QVERIFY(hasLine(run.out, QStringLiteral("^m15\\s+Накладная на отпуск материалов на сторону$")));
    QVERIFY(hasLine(run.out, QStringLiteral("^m4\\s+Приходный ордер$")));
}

void TestPrintCommand::waybillFromANamedDatabase() {
    const QString pdf = path(QStringLiteral("m15.pdf"));
    // Neither --period nor --part is given, so the program has to arrive by itself at March 2001
    // and part 0, under which the fixture wrote the lines.
    const Run run = print(
        QStringList{QStringLiteral("m15"), QStringLiteral("--warehouse"), QStringLiteral("000001"),
                    QStringLiteral("--doc"), QStringLiteral("40"), QStringLiteral("--date"),
                    QStringLiteral("05.03.2001"), QStringLiteral("--info"),
                    QStringLiteral("Петров П. П."), QStringLiteral("--pdf"), pdf} +
        database());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The program's own count of pages, compared below with what the PDF really has.
    QVERIFY(run.out.contains(QStringLiteral("страниц: 1")));
    const QStringList pages = PdfReader::layoutPages(pdf);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains(QStringLiteral("Накладная № 40")));
    // The text of --info follows the recipient's name on the same line.
    QVERIFY(pages[0].contains(QStringLiteral("Кому: ООО «Приемник» Петров П. П.")));
    QVERIFY(hasLine(pages[0], QStringLiteral("на сумму\\s+1234\\s+руб\\.\\s+50\\s+коп\\.")));
    QVERIFY(pages[0].contains(QStringLiteral("Страница 1 из 1")));
}

void TestPrintCommand::receiptOrderFromTheSettingsFile() {
    const QString ini = path(QStringLiteral("torvek.ini"));
    {
        // The settings are saved and the object is gone at the end of the block, before the
        // program reads the same path.
        settings::IniFile file(ini);
        const QString main = QStringLiteral("Main");
        file.setValue(main, QStringLiteral("laDatabaseName_Caption"), fixture_->databasePath());
        file.setValue(main, QStringLiteral("laDBNameUser_Caption"), QStringLiteral("SYSDBA"));
        // The first day of the period, the same as that of the receipt's lines; with part 0 below
        // it selects document 41.
        file.setValue(main, QStringLiteral("laFromDate_Caption"), QStringLiteral("01.03.2001"));
        file.setValue(main, QStringLiteral("laKod_Part_Caption"), QStringLiteral("0"));
        file.setValue(main, QStringLiteral("laNameUser_Caption"), QStringLiteral("Орлова М. Ю."));
        file.setValue(main, QStringLiteral("laDolgnostUser_Caption"), QStringLiteral("кладовщик"));
        file.save();
    }
    const QString pdf = path(QStringLiteral("m4.pdf"));
    // No --database here: the path, the period, the part and the user can only come from the
    // settings file.
    const Run run = print({QStringLiteral("m4"), QStringLiteral("--ini"), ini,
                           QStringLiteral("--warehouse"), QStringLiteral("000001"),
                           QStringLiteral("--doc"), QStringLiteral("41"), QStringLiteral("--date"),
                           QStringLiteral("05.03.2001"), QStringLiteral("--pdf"), pdf});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QStringList pages = PdfReader::layoutPages(pdf);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains(QStringLiteral("Приходный ордер № 41")));
    // Position and name are the two user values of the settings file, put together in the
    // signature.
    QVERIFY(hasLine(pages[0], QStringLiteral("Принял\\s+кладовщик\\s+Орлова М\\. Ю\\.")));
    // The price 0.07 / 4 = 0.0175 is printed as 0.018, followed by the two amounts. The point is
    // literal, so the inherited locale must be one that uses it.
    QVERIFY(hasLine(pages[0], QStringLiteral("0\\.018\\s+0\\.07\\s+0\\.07")));
}

void TestPrintCommand::documentWithoutLinesIsRefused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("refusal");
    // The warehouse and the date are right for document 40, so a waybill row below is refused only
    // for the one option it changes.
    const QStringList document{QStringLiteral("--warehouse"), QStringLiteral("000001"),
                               QStringLiteral("--date"), QStringLiteral("05.03.2001")};
    QTest::newRow("waybill of another part")
        << QStringList{QStringLiteral("m15"), QStringLiteral("--doc"), QStringLiteral("40"),
                       QStringLiteral("--part"), QStringLiteral("3")} +
               document
        << QStringLiteral("Нет объектов расхода ");
    QTest::newRow("waybill of another period")
        << QStringList{QStringLiteral("m15"), QStringLiteral("--doc"), QStringLiteral("40"),
                       QStringLiteral("--period"), QStringLiteral("04.2001")} +
               document
        << QStringLiteral("Нет объектов расхода ");
    // Here the number itself is unknown; the receipt has its own wording, different from that of
    // the issue.
    QTest::newRow("receipt order that is not there")
        << QStringList{QStringLiteral("m4"), QStringLiteral("--doc"), QStringLiteral("999")} +
               document
        << QStringLiteral("Нет объектов прихода ");
    // The card is asked for by material and not by document number, so leaving --material out is
    // the refusal to expect.
    QTest::newRow("card without a material")
        << QStringList{QStringLiteral("m17"), QStringLiteral("--warehouse"),
                       QStringLiteral("000001")}
        << QStringLiteral("Не выбран материал");
    // Two blanks count as no material at all, with the same message as above.
    QTest::newRow("card of a blank material")
        << QStringList{QStringLiteral("m17"), QStringLiteral("--material"), QStringLiteral("  "),
                       QStringLiteral("--warehouse"), QStringLiteral("000001")}
        << QStringLiteral("Не выбран материал");
}

void TestPrintCommand::documentWithoutLinesIsRefused() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, refusal);
    // One name for all rows: a file written by a row that should have been refused would fail the
    // following rows too.
    const QString pdf = path(QStringLiteral("refused.pdf"));
    const Run run = print(arguments + database() + QStringList{QStringLiteral("--pdf"), pdf});
    // A refusal ends with 1, a usage error with 2.
    QCOMPARE(run.exitCode, 1);
    // The lines that contain the message are picked by its trimmed text and then compared with the
    // full one. So it must appear exactly once, alone on its line, and with the trailing blank
    // that two of the messages have.
    QCOMPARE(run.err.split(QLatin1Char('\n')).filter(refusal.trimmed()), QStringList{refusal});
    QVERIFY(!QFile::exists(pdf));
}

void TestPrintCommand::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // Only the --database option of the test itself reaches the program.
    QTest::newRow("no form") << QStringList() << QStringLiteral("нужно имя формы");
    QTest::newRow("unknown form") << QStringList{QStringLiteral("m99")}
                                  << QStringLiteral("нет формы m99");
    // Form and number are good, so that the missing --pdf is the only thing to complain about.
    QTest::newRow("no pdf") << QStringList{QStringLiteral("m15"), QStringLiteral("--doc"),
                                           QStringLiteral("40")}
                            << QStringLiteral("нужен --pdf");
    // Day and month are both out of range; the message must repeat the value as it was typed.
    QTest::newRow("a date that is none")
        << QStringList{QStringLiteral("m15"), QStringLiteral("--date"),
                       QStringLiteral("32.13.2001"), QStringLiteral("--pdf"),
                       QStringLiteral("x.pdf")}
        << QStringLiteral("неверное значение --date: 32.13.2001");
    // m15 accepts --info, m4 does not. The message names the option together with its value.
    QTest::newRow("an option of another form")
        << QStringList{QStringLiteral("m4"), QStringLiteral("--info"), QStringLiteral("x"),
                       QStringLiteral("--pdf"), QStringLiteral("x.pdf")}
        << QStringLiteral("непонятные аргументы: --info x");
}

void TestPrintCommand::usageErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // The database is always given, so its absence cannot be the error reported in place of the
    // expected one.
    const Run run = print(arguments + database());
    QCOMPARE(run.exitCode, 2);
    // Only a part of the error output is compared, so the program may print more around the
    // message.
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

QTEST_MAIN(TestPrintCommand)
#include "test_print_command.moc"
