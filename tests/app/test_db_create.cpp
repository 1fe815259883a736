// `torvek db create` as a user runs it, checked with Firebird's own tools.
#include "support/TestDatabase.h"

#include "platform/codepage/SingleByteCodec.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvek;

namespace {

// The build directory comes from the environment, so the tests run the program just built and not
// one found on the path.
QString torvekProgram() {
    return qEnvironmentVariable("TORVEK_BINARY_DIR") + QStringLiteral("/bin/torvek");
}

struct Run {
    int code;
    QString out;
};

// Runs a program to its end and returns its exit code with standard output and error merged, so a
// failed check can print both. The input is written at once. Output is decoded as WIN1251 when
// isql was told to speak it, else in the local encoding.
Run run(const QString& program, const QStringList& args, const QByteArray& input = {},
        bool win1251Output = false) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    process.write(input);
    // The end of input is what makes isql finish; with the channel left open it would wait for
    // more statements until the timeout.
    process.closeWriteChannel();
    process.waitForFinished(120000);
    const QByteArray bytes = process.readAll();
    return {process.exitCode(), win1251Output ? codepage::SingleByteCodec::win1251().decode(bytes)
                                              : QString::fromLocal8Bit(bytes)};
}

} // namespace

// Each test starts the built program as a separate process and judges it by exit code, output and
// the files it leaves. Exit codes seen here are 0 for success, 1 for an existing database, 2 for a
// wrong call and 3 for no display.
class TestDbCreate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void createdDatabaseServesIsql_data() {
        QTest::addColumn<bool>("server");
        QTest::newRow("embedded") << false;
        QTest::newRow("private server") << true;
    }

    void createdDatabaseServesIsql() {
        QFETCH(bool, server);
        QTemporaryDir dir;
        // The server's file goes into the server's data folder, while the embedded one can live in
        // the test's temporary directory.
        const QString file =
            server ? qEnvironmentVariable("TORVEK_FB_DATA") + QStringLiteral("/created.fdb")
                   : dir.filePath(QStringLiteral("created.fdb"));
        // The server's file outlives a run that broke off before the drop at the end, and create
        // refuses a path that already exists.
        QFile::remove(file);
        QStringList args{QStringLiteral("db"), QStringLiteral("create"), file};
        QString database = file;
        if (server) {
            const QString port = qEnvironmentVariable("TORVEK_FB_PORT");
            args << QStringLiteral("--server") << QStringLiteral("127.0.0.1:") + port
                 << QStringLiteral("--user") << QStringLiteral("SYSDBA")
                 << QStringLiteral("--password") << test::TestDatabase::serverPassword();
            // Firebird's own connection string puts a slash before the port and a colon before the
            // path, unlike the host:port that --server takes.
            database = QStringLiteral("127.0.0.1/") + port + u':' + file;
        }
        const Run created = run(torvekProgram(), args);
        QVERIFY2(created.code == 0, qPrintable(created.out));
        QVERIFY(created.out.contains(QStringLiteral("База данных создана")));

        // isql, speaking WIN1251, sees dialect 1, the character set and the seed rows.
        const QByteArray query = "SELECT MON$SQL_DIALECT FROM MON$DATABASE;\n"
                                 "SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE;\n"
                                 "SELECT NAIM FROM KART_EDM WHERE KOD = '001';\n"
                                 "SELECT COUNT(*) FROM KART_EDM;\n";
        QStringList isqlArgs{QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("WIN1251"),
                             QStringLiteral("-user"), QStringLiteral("SYSDBA")};
        if (server)
            isqlArgs << QStringLiteral("-password") << test::TestDatabase::serverPassword();
        isqlArgs << database;
        const Run isql = run(QStringLiteral("isql-fb"), isqlArgs, query, true);
        QVERIFY2(isql.code == 0, qPrintable(isql.out));
        // Simplified and split at blanks, the output can be searched for whole words, so isql's
        // column headings and padding do not matter.
        const QStringList words = isql.out.simplified().split(u' ');
        QVERIFY2(words.contains(QStringLiteral("1")), qPrintable(isql.out));
        QVERIFY2(words.contains(QStringLiteral("WIN1251")), qPrintable(isql.out));
        QVERIFY2(words.contains(QStringLiteral("ШТ")), qPrintable(isql.out));
        QVERIFY2(words.contains(QStringLiteral("24")), qPrintable(isql.out));

        // A database for work writes synchronously.
        if (!server) {
            // fbstat is given the file itself, so this is checked for the embedded database alone.
            const Run header = run(QStringLiteral("fbstat"), {QStringLiteral("-h"), file});
            QVERIFY2(header.out.contains(QStringLiteral("force write")), qPrintable(header.out));
        }

        // Cyrillic written through our client reads back through isql unchanged.
        fb::ConnectParams params{database, QStringLiteral("SYSDBA"),
                                 server ? test::TestDatabase::serverPassword() : QString(),
                                 QString()};
        {
            // The block ends the statement, transaction and attachment before isql looks and
            // before the database is dropped.
            fb::Attachment attachment = fb::Attachment::attach(params);
            fb::Transaction transaction(attachment);
            fb::Statement insert(
                transaction, QStringLiteral("INSERT INTO KART_GROUP (NRG, NAIM) VALUES (?, ?)"));
            insert.setString(0, QStringLiteral("101"));
            // The quotes, ё, Ё and № lie outside the contiguous А to я range of WIN1251, so a
            // conversion that handles just the plain letters fails here.
            insert.setString(1, QStringLiteral("Лакокрасочные «ПФ» ёЁ №1"));
            insert.execute();
            transaction.commit();
        }
        // The angle brackets mark where the trimmed value starts and ends, so a character lost or
        // added at either end shows.
        const Run group =
            run(QStringLiteral("isql-fb"), isqlArgs,
                "SELECT '<' || TRIM(NAIM) || '>' FROM KART_GROUP WHERE NRG = '101';\n", true);
        QVERIFY2(group.out.contains(QStringLiteral("<Лакокрасочные «ПФ» ёЁ №1>")),
                 qPrintable(group.out));

        // Drops through a new attachment; this is what removes the server's file, which no
        // temporary directory cleans up.
        fb::Attachment::attach(params).dropDatabase();
    }

    void refusesAWrongCall_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no path") << QStringList{QStringLiteral("db"), QStringLiteral("create")};
        QTest::newRow("option without value")
            << QStringList{QStringLiteral("db"), QStringLiteral("create"),
                           QStringLiteral("/tmp/x.fdb"), QStringLiteral("--user")};
        QTest::newRow("unknown argument") << QStringList{QStringLiteral("--frobnicate")};
    }

    // A wrong call has its own exit code, 2, apart from the 1 of a failed creation, and the output
    // points to the help.
    void refusesAWrongCall() {
        QFETCH(QStringList, args);
        const Run result = run(torvekProgram(), args);
        QCOMPARE(result.code, 2);
        QVERIFY(result.out.contains(QStringLiteral("torvek --help")));
    }

    // The second run must fail with 1 and leave the modification time as it was, so the file was
    // neither replaced nor written to.
    void existingDatabaseIsNotTouched() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("twice.fdb"));
        QCOMPARE(run(torvekProgram(), {QStringLiteral("db"), QStringLiteral("create"), file}).code,
                 0);
        const QDateTime before = QFileInfo(file).lastModified();
        const Run again =
            run(torvekProgram(), {QStringLiteral("db"), QStringLiteral("create"), file});
        QCOMPARE(again.code, 1);
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(QFileInfo(file).lastModified(), before);
    }

    void helpListsEverySubcommand() {
        const Run help = run(torvekProgram(), {QStringLiteral("--help")});
        QCOMPARE(help.code, 0);
        for (const char* command : {"torvek [--ini", "torvek demo", "torvek db create"})
            QVERIFY2(help.out.contains(QString::fromLatin1(command)), command);
    }

    // All three variables have to go: a platform such as offscreen, set for the test run, would
    // let the program start without a display.
    void noDisplayIsSaidAndEnds() {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(torvekProgram(), {});
        // A program that hangs instead of ending fails here after 20 seconds.
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitCode(), 3);
        QVERIFY(QString::fromLocal8Bit(process.readAll())
                    .contains(QStringLiteral("нет графического дисплея")));
    }
};

// No GUI application is created, so this test itself runs without a display.
QTEST_GUILESS_MAIN(TestDbCreate)
#include "test_db_create.moc"
