#pragma once

#include "platform/fb/ConnectParams.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

namespace torvek::test {

// A fresh workstation database made from the project's scripts for one test
// suite: embedded in a temporary folder, or on the private server that the
// "fbserver" test fixture starts (scripts/fb-server). With the environment
// variable TORVEK_TEST_DATABASE=upgraded the database is made by the first
// release's scripts (sql/releases/1) and then upgraded, so that a suite run
// that way proves the upgraded database serves as a new one does.
class TestDatabase {
public:
    enum class Where { Embedded, Server };
    struct Options {
        Where where = Where::Embedded;
        bool demo = false;
        bool schema = true; // false: an empty dialect-1 WIN1251 database
        // Made by the scripts of that earlier release, as it made databases.
        int release = 0;
    };

    TestDatabase();
    explicit TestDatabase(Options options);
    ~TestDatabase();

    // Parameters for connecting as `user` (SYSDBA by default); on the server
    // the password is the private server's unless one is given.
    fb::ConnectParams params(const QString& user = QStringLiteral("SYSDBA"),
                             const QString& password = QString()) const;
    QString path() const { return path_; }
    QString database() const;
    Where where() const { return options_.where; }

    // The scripts of an earlier release, kept as it was released.
    static QString releaseScripts(int release);

    // The private server as the tests reach it.
    static QString serverHost();
    static QString serverPassword();
    // Creates a login on the private server (dropped again by the destructor
    // of the database that made it).
    void createServerUser(const QString& user, const QString& password);
    // Runs statements as SYSDBA and commits them (grants, fixtures of a test).
    void execute(const QStringList& statements);
    // The first value of a select run as SYSDBA; a null QVariant without rows.
    QVariant value(const QString& sql, const QVariantList& params = {}) const;
    // The schema version the database records (data/schema/SchemaVersion).
    int schemaVersion() const;

private:
    Options options_;
    QTemporaryDir embeddedDir_;
    QString path_;
    QStringList serverUsers_;
};

} // namespace torvek::test
