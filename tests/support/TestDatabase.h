#pragma once

#include "platform/fb/ConnectParams.h"

#include <QString>
#include <QTemporaryDir>

namespace torvek::test {

// A fresh workstation database made from the project's scripts for one test
// suite: embedded in a temporary folder, or on the private server that the
// "fbserver" test fixture starts (scripts/fb-server).
class TestDatabase {
public:
    enum class Where { Embedded, Server };
    struct Options {
        Where where = Where::Embedded;
        bool demo = false;
        bool schema = true; // false: an empty dialect-1 WIN1251 database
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

    // The private server as the tests reach it.
    static QString serverHost();
    static QString serverPassword();
    // Creates a login on the private server (dropped again by the destructor
    // of the database that made it).
    void createServerUser(const QString& user, const QString& password);
    // Runs statements as SYSDBA and commits them (grants, fixtures of a test).
    void execute(const QStringList& statements);

private:
    Options options_;
    QTemporaryDir embeddedDir_;
    QString path_;
    QStringList serverUsers_;
};

} // namespace torvek::test
