#pragma once

#include <QString>
#include <QStringList>

namespace torvek::data {

// The scripts of one release of the database, as a folder keeps them (the
// program's own sql folder, or a release kept for the upgrade tests):
// schema.sql with the tables, triggers.sql, procedures/*.sql, access.sql,
// seed.sql, demo.sql, and upgrade/<version>/*.sql, the steps that bring a
// database of the version before to that version.
class DatabaseScripts {
public:
    // The program's own scripts.
    DatabaseScripts();
    explicit DatabaseScripts(QString folder);

    const QString& folder() const { return folder_; }

    // What makes a new database, in the order it runs: the tables, then what
    // an upgrade runs again, then the demo data when asked for.
    QStringList creation(bool demo) const;
    // What stands on the tables and may be made again on an existing
    // database: triggers, procedures, rights and seed rows (a release without
    // triggers.sql kept its triggers in schema.sql).
    QStringList remade() const;
    // The steps to `version`, in name order.
    QStringList upgradeSteps(int version) const;

    // A script's name as messages give it: its path inside the folder.
    QString name(const QString& path) const;
    // The text of a script (UTF-8); throws fb::Error when it cannot be read.
    static QString read(const QString& path);

private:
    QString path(const QString& name) const;
    QStringList sqlFiles(const QString& subfolder) const;

    QString folder_;
};

} // namespace torvek::data
