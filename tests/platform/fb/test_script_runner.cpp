// Splitting database scripts into statements.
#include "platform/fb/ScriptRunner.h"

#include <QtTest>

using torvek::fb::ScriptRunner;

// Feeds whole scripts to ScriptRunner::split and compares the pieces with two parallel lists, the
// statement texts and the lines they start on. No database is involved. The data rows cover what
// makes splitting harder than cutting at semicolons: quotes, comments and a changing terminator.
class TestScriptRunner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void split_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QList<int>>("lines");

        QTest::newRow("plain") << QStringLiteral("CREATE TABLE A (X INTEGER);\nCOMMIT;\n"
                                                 "INSERT INTO A VALUES (1);")
                               << QStringList{QStringLiteral("CREATE TABLE A (X INTEGER)"),
                                              QStringLiteral("INSERT INTO A VALUES (1)")}
                               << QList<int>{1, 3};
        // Semicolons in quotes or comments do not end a statement, and the doubled quote stays as
        // written. Comments before a statement are left out of its text, and its line is that of
        // its first word.
        QTest::newRow("terminator inside literals and comments")
            << QStringLiteral("-- a; comment\nINSERT INTO A VALUES ('a;b''c');\n"
                              "/* x; y */ INSERT INTO A VALUES (\"q;\");")
            << QStringList{QStringLiteral("INSERT INTO A VALUES ('a;b''c')"),
                           QStringLiteral("INSERT INTO A VALUES (\"q;\")")}
            << QList<int>{2, 3};
        QTest::newRow("set term around a procedure")
            << QStringLiteral("SET TERM ^ ;\nCREATE PROCEDURE P AS\nBEGIN\n  /* keep; me */\n"
                              "  EXIT;\nEND^\nSET TERM ; ^\nSELECT 1 FROM RDB$DATABASE;")
            << QStringList{QStringLiteral("CREATE PROCEDURE P AS\nBEGIN\n  /* keep; me */\n  "
                                          "EXIT;\nEND"),
                           QStringLiteral("SELECT 1 FROM RDB$DATABASE")}
            << QList<int>{2, 8};
        QTest::newRow("last statement without terminator")
            << QStringLiteral("SELECT 1 FROM RDB$DATABASE")
            << QStringList{QStringLiteral("SELECT 1 FROM RDB$DATABASE")} << QList<int>{1};
        // Comments alone must give no piece at all, not one with empty text.
        QTest::newRow("only comments")
            << QStringLiteral("-- nothing\n/* at all */\n") << QStringList{} << QList<int>{};
    }

    void split() {
        QFETCH(QString, script);
        QFETCH(QStringList, statements);
        QFETCH(QList<int>, lines);
        const auto pieces = ScriptRunner::split(script);
        QStringList texts;
        QList<int> starts;
        for (const auto& piece : pieces) {
            texts << piece.text;
            starts << piece.line;
        }
        // Texts are compared first, so a wrong split shows up as such before any difference in
        // line numbers.
        QCOMPARE(texts, statements);
        QCOMPARE(starts, lines);
    }
};

QTEST_GUILESS_MAIN(TestScriptRunner)
#include "test_script_runner.moc"
