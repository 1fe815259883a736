/*
 * Sets up a self-contained demo station in one folder: a demo database and a settings file that
 * names it. prepare checks for the two files separately and makes only what is missing, so a
 * second run keeps the user's changes. The database comes first, because the settings need a
 * warehouse code read from it.
 */
#include "DemoWorkstation.h"

#include "data/DatabaseCreator.h"
#include "data/StationFolder.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "platform/secret/SecretBox.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/PropertyStore.h"
#include "platform/settings/ProtectedValue.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace torvek::app {

namespace {

fb::ConnectParams embedded(const QString& path) {
    // The fields are filled by position: database path, user, then two empty strings. No server is
    // named, so the file is opened directly.
    return fb::ConnectParams{path, QStringLiteral("SYSDBA"), QString(), QString()};
}

} // namespace

DemoWorkstation::DemoWorkstation(QString folder) : folder_(std::move(folder)) {}

QString DemoWorkstation::defaultFolder() {
    return data::StationFolder::defaultPath();
}

QString DemoWorkstation::databasePath() const {
    return QDir(folder_).filePath(QStringLiteral("demo.fdb"));
}

QString DemoWorkstation::iniPath() const {
    return QDir(folder_).filePath(QStringLiteral("torvek-demo.ini"));
}

void DemoWorkstation::prepare() {
    QDir().mkpath(folder_);
    // Only the file's existence is tested, not its content. Deleting the settings file alone gets
    // it rewritten against the existing database, demo work included.
    if (!QFileInfo::exists(databasePath())) {
        std::printf("Создаётся демонстрационная база %s ...\n", qPrintable(databasePath()));
        std::fflush(stdout);
        data::DatabaseCreator::Options options;
        options.demo = true;
        QString lastScript;
        options.progress = [&](const QString& script, int, int) {
            if (script != lastScript) {
                std::printf("  %s\n", qPrintable(script));
                std::fflush(stdout);
                lastScript = script;
            }
        };
        // If this throws, the settings step below is not reached, so no settings file is written
        // for a database that was not finished.
        data::DatabaseCreator::create(embedded(databasePath()), options);
    }
    if (!QFileInfo::exists(iniPath()))
        writeSettings();
}

void DemoWorkstation::writeSettings() {
    // The first warehouse of the demo is the own one.
    QString warehouse;
    {
        // The braces end the statement, the transaction and the attachment, in that order, before
        // any settings are written.
        fb::Attachment attachment = fb::Attachment::attach(embedded(databasePath()));
        fb::Transaction transaction(attachment);
        fb::Statement first(transaction,
                            QStringLiteral("SELECT FIRST 1 SKLAD FROM KART_POST WHERE VID_POST = ? "
                                           "ORDER BY SKLAD"));
        first.setString(0, QStringLiteral("001"));
        first.execute();
        // Takes the lowest SKLAD among the rows of kind 001. With no such row the warehouse stays
        // empty and is written so.
        if (first.fetch())
            warehouse = first.asString(0);
    }

    // The demo folder is the demo station's data folder too.
    const QString tmp = data::StationFolder(folder_).temporaryFolder();
    QDir().mkpath(tmp);
    settings::IniFile ini(iniPath());
    settings::PropertyStore store(ini, QStringLiteral("Main"));
    const QString caption = QStringLiteral("Caption");
    store.write(u"laDatabaseName", caption, databasePath());
    store.write(u"laDBNameUser", caption, QStringLiteral("SYSDBA"));
    secret::SecretBox box;
    // The password does not go through the property store like the captions around it: it is
    // written as a protected value under the full key name. The demo login has an empty one.
    settings::ProtectedValue(box).writeSecret(ini, QStringLiteral("Main"),
                                              QStringLiteral("laDBPassUser_Caption"), QString());
    store.write(u"laDBRole", caption, QString());
    const QDate today = QDate::currentDate();
    // The working period starts on the first of the month in which the file is written, so on
    // 17.03.2024 the caption is 01.03.2024.
    store.write(u"laFromDate", caption,
                QDate(today.year(), today.month(), 1).toString(QStringLiteral("dd.MM.yyyy")));
    // The selected and the central warehouse get the same code, which makes the demo station work
    // as the central one.
    store.write(u"laSelSklad", caption, warehouse);
    store.write(u"laOneAllSklad", caption, QStringLiteral("0"));
    store.write(u"laCentralSklad", caption, warehouse);
    store.write(u"laKod_Part", caption, QStringLiteral("0"));
    store.write(u"laNameUser", caption, QStringLiteral("Смирнова Т.П."));
    store.write(u"laDolgnostUser", caption, QStringLiteral("Кладовщик"));
    store.write(u"laTmpPath", caption, tmp);
    store.write(u"laKodARM", caption, QStringLiteral("001"));
    store.write(u"laDataPath", caption, folder_);
    ini.save();
}

} // namespace torvek::app
