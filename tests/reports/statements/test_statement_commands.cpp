// `torvek print` and `torvek export` run as processes for the statements:
// every new form named by --list and written to PDF on its paper, the HTML
// page written into the file named, with the separator of the locale it
// runs in, and the refusals.
#include "DatabaseSession.h"
#include "PdfReader.h"
#include "StatementFixture.h"

#include "support/TestDatabase.h"

#include "exchange/html/StatementPage.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvek;
using F = StatementFixture;

namespace {

// The exit code starts at -1, a value the tests never expect, so a run that gave no result fails a
// comparison with 0, 1 or 2.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program to its end and collects both output streams. The arguments go over as a list
// without a shell, so a value with spaces such as "Смирнова Т. П." needs no quoting.
// TORVEK_BINARY_DIR has to be set in the environment, because the path of the program is built
// from it.
Run runTorvek(const QStringList& arguments, const QString& locale = QStringLiteral("C")) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and the other LC_ variables, so the locale of the machine running the
    // tests has no say in the output.
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("TORVEK_BINARY_DIR") + QStringLiteral("/bin/torvek"),
                  arguments);
    // False comes back after 60 seconds and also when the program could not be started. Both give
    // the default Run with -1 and empty texts, and the QProcess destructor kills a process that is
    // still running.
    if (!process.waitForFinished(60000))
        return {};
    // exitCode() has a meaning only after a normal exit, so a crash is turned into -1 here.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

// The slots share one filled database, which the runs reach by its path, and one folder for the
// files they write. Qt Test calls initTestCase() before the other slots, and each _data() slot
// before the test it feeds.
class TestStatementCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;
    // The folder goes with its files when the object is destroyed. File names must differ between
    // tests, since emptyGroupIsRefused() checks that its own file is absent.
    QTemporaryDir folder_;
    // The rows behind the expected HTML page, read once in initTestCase() and compared in
    // exportWritesThePage().
    QList<QVariantMap> receipts_;

    // Options added to the print and export runs that need data. The period must stay the month of
    // F::march, because receipts_ is read for that month and the expected page header says March
    // 2024.
    QStringList session() const {
        return {QStringLiteral("--database"),      database_->path(),
                QStringLiteral("--period"),        QStringLiteral("03.2024"),
                QStringLiteral("--user-name"),     QStringLiteral("Смирнова Т. П."),
                QStringLiteral("--user-position"), QStringLiteral("Кладовщик")};
    }

private Q_SLOTS:
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>();
        test::DatabaseSession db(database_->params());
        F::fill(db);
        db.insert(QStringLiteral("SERV_INFO"),
                  {{"STR_PODR_NAIM_ORG", QStringLiteral("Отдел снабжения")}});
        // The program connects from a process of its own and sees only committed rows, so this has
        // to come before the first run.
        db.commit();
        // The same warehouse and month that the export is asked for later. The rows are held as
        // maps of values and outlive the local session.
        receipts_ = db.select(QStringLiteral("SELECT * FROM GET_PRIH_VED_POST(?, ?, ?, ?)"),
                              {F::march, F::marchEnd, F::store, 0});
    }

    void listsTheStatements() {
        const Run run = runTorvek({QStringLiteral("print"), QStringLiteral("--list")});
        QCOMPARE(run.exitCode, 0);
        for (const char* line :
             {"ved-prih Ведомость прихода", "ved-rash Ведомость расхода",
              "ob-ved Оборотная ведомость", "ostat-group Остатки по группе материалов",
              "jo10-1 Журнал-ордер № 10, часть 1", "jo10-2 Журнал-ордер № 10, часть 2",
              "gsm Ведомость расхода ГСМ", "gsm-no-sum Ведомость расхода ГСМ без суммы"}) {
            // The first word is the form's name, the rest its title: "gsm Ведомость расхода ГСМ"
            // becomes ^gsm\s+Ведомость расхода ГСМ$. Any padding between the two columns is
            // accepted. The words are not escaped, so a title with a bracket or another special
            // character would need that first.
            const QStringList words = QString::fromUtf8(line).split(u' ');
            // With the multiline option ^ and $ hold at every line of the list. The closing $
            // keeps the title of gsm from being satisfied by the longer one of gsm-no-sum.
            QVERIFY2(QRegularExpression(QStringLiteral("^") + words.first() +
                                            QStringLiteral("\\s+") +
                                            QStringList(words.mid(1)).join(u' ') + u'$',
                                        QRegularExpression::MultilineOption)
                         .match(run.out)
                         .hasMatch(),
                     line);
        }
        // Neither the list nor the help of a form is given a database, so both must work without
        // session().
        const Run help = runTorvek(
            {QStringLiteral("print"), QStringLiteral("ostat-group"), QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.contains(QStringLiteral("--group КОД")));
        QVERIFY(help.out.contains(QStringLiteral("--warehouse КОД")));
    }

    void everyStatementToPdf_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QSize>("paper");
        QTest::addColumn<QString>("text");
        // Paper sizes are in points, 72 to the inch: 595 by 842 is A4 upright.
        const QSize portrait(595, 842);
        const QSize landscape(842, 595);
        // Added to the four forms that report on one warehouse; the journal-order and fuel rows
        // run without it.
        const QStringList warehouse{QStringLiteral("--warehouse"), F::store};
        QTest::newRow("ved-prih") << QStringList{QStringLiteral("ved-prih")} + warehouse << portrait
                                  << "Итого по поставщику: ООО «Альфа»";
        QTest::newRow("ved-rash") << QStringList{QStringLiteral("ved-rash")} + warehouse << portrait
                                  << "Итого по получателю: Цех №1";
        QTest::newRow("ob-ved") << QStringList{QStringLiteral("ob-ved")} + warehouse << landscape
                                << "Итого по балансовому счету 1006";
        QTest::newRow("ostat-group")
            << QStringList{QStringLiteral("ostat-group"), QStringLiteral("--group"),
                           QStringLiteral("005")} +
                   warehouse
            << portrait << "Группа: Кабель";
        QTest::newRow("jo10-1") << QStringList{QStringLiteral("jo10-1")} << landscape
                                << "Итого по приходу";
        QTest::newRow("jo10-2") << QStringList{QStringLiteral("jo10-2")} << landscape
                                << "часть 2 за март 2024 г.";
        // 1191 by 842 points is A3 on its side.
        QTest::newRow("gsm") << QStringList{QStringLiteral("gsm")} << QSize(1191, 842)
                             << "Склад: Склад ГСМ";
        QTest::newRow("gsm-no-sum")
            << QStringList{QStringLiteral("gsm-no-sum")} << QSize(1191, 842) << "Итого по всем:";
    }

    void everyStatementToPdf() {
        QFETCH(QStringList, arguments);
        QFETCH(QSize, paper);
        QFETCH(QString, text);
        // The form's name is the first argument in every row, so each row writes a file of its
        // own.
        const QString pdf = folder_.filePath(arguments.first() + QStringLiteral(".pdf"));
        const Run run = runTorvek(QStringList{QStringLiteral("print")} + arguments + session() +
                                  QStringList{QStringLiteral("--pdf"), pdf});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // toSize() rounds to whole points, so an A4 page of 595.28 by 841.89 equals the 595 by 842
        // of the table.
        QCOMPARE(PdfReader::info(pdf).pageSize.toSize(), paper);
        // The pages are joined so that the text may stand on any of them; totals come at the end
        // of a statement.
        QVERIFY(PdfReader::layoutPages(pdf).join(u'\f').contains(text));
    }

    void emptyGroupIsRefused() {
        const QString pdf = folder_.filePath(QStringLiteral("empty.pdf"));
        const Run run = runTorvek(
            QStringList{QStringLiteral("print"), QStringLiteral("ostat-group"),
                        QStringLiteral("--warehouse"), F::store, QStringLiteral("--group"),
                        QStringLiteral("003"), QStringLiteral("--pdf"), pdf} +
            session());
        // A statement without data ends with 1, while wrong arguments end with 2 in
        // exportRefusals().
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains(QStringLiteral("Нет данных для печати ")));
        // The refusal has to come before the file is created, so not even an empty PDF is left
        // behind.
        QVERIFY(!QFile::exists(pdf));
    }

    // The page the export menu writes, into the file as named, its numbers
    // with the locale's separator.
    void exportWritesThePage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("point");
        QTest::newRow("C") << "C"
                           << ".";
        QTest::newRow("ru_RU") << "ru_RU.UTF-8"
                               << ",";
    }

    void exportWritesThePage() {
        QFETCH(QString, locale);
        QFETCH(QString, point);
        // The locale is part of the name, so the second row cannot read the page left by the
        // first.
        const QString html = folder_.filePath(QStringLiteral("ved-prih-%1.htm").arg(locale));
        const Run run = runTorvek(QStringList{QStringLiteral("export"), QStringLiteral("ved-prih"),
                                              QStringLiteral("--warehouse"), F::store,
                                              QStringLiteral("--html"), html} +
                                      session(),
                                  locale);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // The expected page comes from the same writer the program is linked to be compared with,
        // so this checks the header values, the rows and the separator handed to it, not the
        // page's layout.
        exchange::StatementPageHeader header;
        header.warehouseCode = F::store;
        header.warehouseName = QStringLiteral("Склад №1");
        header.organisation = QStringLiteral("Отдел снабжения");
        header.part = QStringLiteral("Основная часть");
        header.monthName = QStringLiteral("март");
        header.year = 2024;
        header.userPosition = QStringLiteral("Кладовщик");
        header.userName = QStringLiteral("Смирнова Т. П.");
        // The one header field that changes between the two rows of the table.
        header.decimalPoint = point;
        QFile file(html);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared byte by byte; the file is opened without text mode, so encoding and line ends
        // count too.
        QCOMPARE(file.readAll(), exchange::StatementPage::write(
                                     exchange::StatementPageKind::receipts(), header, receipts_));
    }

    void exportRefusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // This row lacks the warehouse and the file as well, yet the message must still speak of
        // the page name.
        QTest::newRow("which page")
            << QStringList{QStringLiteral("ved-xyz")} << "нужно ved-prih или ved-rash";
        QTest::newRow("no file") << QStringList{QStringLiteral("ved-rash"),
                                                QStringLiteral("--warehouse"), F::store}
                                 << "нужен --html";
        // Each of the last two rows leaves out one option and gives the other, so the message can
        // be tied to the one that is missing.
        QTest::newRow("no warehouse")
            << QStringList{QStringLiteral("ved-rash"), QStringLiteral("--html"),
                           QStringLiteral("x.html")}
            << "нужен --warehouse";
    }

    void exportRefusals() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run run = runTorvek(QStringList{QStringLiteral("export")} + arguments + session());
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }
};

QTEST_MAIN(TestStatementCommands)
#include "test_statement_commands.moc"
