// The client layer against the private SuperServer: remote paths, logins,
// text over the wire and the service manager.
#include "support/TestDatabase.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/Services.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QFile>
#include <QtTest>

#include <ibase.h>

using namespace torvek;

// Exercises the client layer through a running server in place of the embedded engine. One
// database on that server serves the whole class, but each test that connects opens attachments of
// its own, varying the connection parameters to try path forms, an alias and a wrong password. The
// service manager test compares what the server reports with attachments it holds open itself. The
// last test only parses path strings and connects to nothing.
class TestFbServer : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;

private Q_SLOTS:
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>(
            test::TestDatabase::Options{test::TestDatabase::Where::Server, false, false});
    }

    void cleanupTestCase() { database_.reset(); }

    void cyrillicRoundTripsOverTheWire() {
        fb::Attachment attachment = fb::Attachment::attach(database_->params());
        fb::Transaction transaction(attachment);
        {
            fb::Statement create(transaction,
                                 QStringLiteral("CREATE TABLE W (NAIM VARCHAR(150), C CHAR(8))"));
            create.execute();
        }
        // The INSERT is prepared against W, so the table has to be committed first; the
        // transaction stays open for the rest of the test.
        transaction.commitRetaining();
        const QString name = QStringLiteral("Краска ПФ-115 белая «ГОСТ» №5 ёЁ");
        fb::Statement insert(transaction, QStringLiteral("INSERT INTO W VALUES (?, ?)"));
        insert.setString(0, name);
        insert.setString(1, QStringLiteral("Ключ"));
        insert.execute();
        transaction.commitRetaining();
        // The server computes the last two columns itself. A name stored in a wrong encoding could
        // still come back intact, but its length in characters or its upper case form would then
        // differ. C also checks that "Ключ" loses the four blanks that pad it to CHAR(8).
        fb::Statement select(
            transaction, QStringLiteral("SELECT NAIM, C, CHAR_LENGTH(NAIM), UPPER(NAIM) FROM W"));
        select.execute();
        QVERIFY(select.fetch());
        QCOMPARE(select.asString(0), name);
        QCOMPARE(select.asString(1), QStringLiteral("Ключ"));
        QCOMPARE(select.asInt(2), name.size());
        QCOMPARE(select.asString(3), name.toUpper());
    }

    void serverPathForms_data() {
        QTest::addColumn<QString>("database");
        const QString host = QStringLiteral("127.0.0.1");
        const QString port = qEnvironmentVariable("TORVEK_FB_PORT", QStringLiteral("3057"));
        QTest::newRow("host/port:path") << host + u'/' + port + u':' + database_->path();
        QTest::newRow("inet URL")
            << QStringLiteral("inet://%1:%2/%3").arg(host, port, database_->path());
    }

    void serverPathForms() {
        QFETCH(QString, database);
        fb::ConnectParams params = database_->params();
        params.database = database;
        fb::Attachment attachment = fb::Attachment::attach(params);
        QVERIFY(attachment.isAttached());
    }

    void aliasOfTheServer() {
        fb::ConnectParams params = database_->params();
        params.database = test::TestDatabase::serverHost() + QStringLiteral(":torvek_alias");
        // A file left by an interrupted run would make the create fail. If there is none, remove
        // just returns false, which is ignored.
        QFile::remove(qEnvironmentVariable("TORVEK_FB_DATA") + QStringLiteral("/alias.fdb"));
        // Detaches the creating connection at once, so that the next line tests opening an
        // existing database by its alias.
        fb::Attachment::create(params).detach();
        fb::Attachment attachment = fb::Attachment::attach(params);
        fb::Transaction transaction(attachment);
        // The monitoring table gives the file the server really opened, which shows that the alias
        // was resolved and not taken as a file name.
        fb::Statement file(transaction,
                           QStringLiteral("SELECT MON$DATABASE_NAME FROM MON$DATABASE"));
        file.execute();
        QVERIFY(file.fetch());
        QVERIFY2(file.asString(0).endsWith(QStringLiteral("/data/alias.fdb")),
                 qPrintable(file.asString(0)));
        // The cursor and the transaction are finished before the database under them is dropped.
        // Dropping deletes the file, so the next run starts clean.
        file.close();
        transaction.commit();
        attachment.dropDatabase();
    }

    void wrongPasswordIsALoginError() {
        fb::ConnectParams params = database_->params();
        params.password = QStringLiteral("not-the-password");
        try {
            fb::Attachment::attach(params);
            QFAIL("a wrong password must be refused");
        } catch (const fb::Error& error) {
            // The engine code is the exact test, since sqlcode -902 covers many other connection
            // errors too.
            QVERIFY2(error.hasEngineCode(isc_login), error.what());
            QCOMPARE(error.sqlcode(), -902);
        }
    }

    void serviceManagerCountsAttachmentsAndDatabases() {
        // Both attachments must stay open until the end of the test, because they are what the
        // counts below are measured against.
        fb::Attachment first = fb::Attachment::attach(database_->params());
        fb::Attachment second = fb::Attachment::attach(database_->params());
        fb::Services services(test::TestDatabase::serverHost(), QStringLiteral("SYSDBA"),
                              test::TestDatabase::serverPassword());
        const fb::ServerDatabaseInfo info = services.databaseInfo();
        // Lower bounds only, as the server may have other connections and databases open.
        QVERIFY2(info.attachments >= 2, qPrintable(QString::number(info.attachments)));
        QVERIFY(info.databases >= 1);
        QVERIFY(info.databaseNames.contains(database_->path()));
        const QStringList users = first.attachedUserNames();
        // The list keeps repeated names, one for each attachment, so SYSDBA must appear at least
        // twice.
        QVERIFY2(users.count(QStringLiteral("SYSDBA")) >= 2, qPrintable(users.join(u',')));
    }

    void serverOfADatabasePath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("server");
        QTest::newRow("local") << QStringLiteral("/var/lib/torvek/uch.fdb") << QString();
        // A single letter before the colon is a drive and not a host, so the path is local and the
        // server is empty.
        QTest::newRow("windows drive") << QStringLiteral("C:\\Torvek\\UCH.GDB") << QString();
        QTest::newRow("host") << QStringLiteral("sklad:/data/uch.fdb") << QStringLiteral("sklad");
        // The split is at the first colon: the port stays with the host, and the drive colon
        // further on belongs to the path.
        QTest::newRow("host and port")
            << QStringLiteral("10.0.0.5/3051:C:\\db\\uch.fdb") << QStringLiteral("10.0.0.5/3051");
        QTest::newRow("alias") << QStringLiteral("server:uch") << QStringLiteral("server");
    }

    void serverOfADatabasePath() {
        QFETCH(QString, path);
        QFETCH(QString, server);
        // An empty and a null QString compare equal here, so either may stand for a local path.
        QCOMPARE(fb::Services::serverOf(path), server);
    }
};

QTEST_GUILESS_MAIN(TestFbServer)
#include "test_fb_server.moc"
