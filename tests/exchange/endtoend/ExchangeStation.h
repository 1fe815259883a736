#pragma once

#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include "data/Session.h"
#include "data/TdmMain.h"
#include "exchange/send/MailStation.h"
#include "exchange/settings/MailSettings.h"
#include "platform/mail/MailMessage.h"

#include <QTemporaryDir>

#include <memory>

namespace torvek::test {

// One workstation of an exchange for the tests: its own start directory and
// embedded database, data module and recorded boxes, mail settings on the
// test servers and a session in the current month. Stations share the
// process-wide session, so each makes itself current before it works.
class ExchangeStation {
public:
    static const QString exchangePassword; // "BRUMO-KETIX"

    struct Keys {
        QString publicKey;
        QString secretKeyFile;
    };

    // `demo`: the demo database's catalogues and a month of stock rows.
    explicit ExchangeStation(bool demo, const QString& name = QStringLiteral("Склад"),
                             TestDatabase::Where where = TestDatabase::Where::Embedded);
    ~ExchangeStation();

    // Session, data module and current directory of this station.
    void activate();
    // The data module lets go of the database, so that another process may
    // open it, and takes it again.
    void disconnect();
    void reconnect();
    exchange::MailStation& station();
    exchange::MailSettings& settings() { return settings_; }
    ScriptedMessages& messages() { return messages_; }
    data::TdmMain& dm() { return *dm_; }
    TestDatabase& database() { return database_; }
    data::Session& session() { return session_; }
    QString path(const QString& name) const { return stationDir_.filePath(name); }
    QString stationFolder() const { return stationDir_.path(); }
    // torvek.ini in the station folder: the session, the folder itself and the mail settings,
    // the exchange password and the administrator's key only when asked.
    void writeSettingsFile(bool exchangeSecrets);
    // The files of an exchange folder (UpdDB, UpdProc, UpdExe), by name.
    QStringList folderFiles(const QString& folder) const;

    // Rows of a select as text lines "a|b|c", for comparing two databases.
    QStringList rows(const QString& sql, const QVariantList& params = {});
    int count(const QString& table);
    // Runs a statement with its values bound and commits it.
    void execute(const QString& sql, const QVariantList& params = {});

    // The administrator's key pair of every station in this process; the
    // public half is in each station's settings.
    static const Keys& adminKeys();
    static QString adminAddress() { return QStringLiteral("admin@torvek.test"); }
    // The address the test SMTP server delivers into the one test mailbox.
    static QString mailboxAddress();
    // Mail settings on the test servers: reports to the test mailbox,
    // replies to the administrator, the exchange password and key.
    static exchange::MailSettings testServerSettings();

    // Mails a message to the test mailbox through the test SMTP server.
    static void deliver(const mail::MailMessage& message);
    static mail::MailAttachment file(const QString& path, const QString& name = {});

private:
    QTemporaryDir stationDir_;
    TestDatabase database_;
    ScriptedMessages messages_;
    std::unique_ptr<data::TdmMain> dm_;
    data::Session session_;
    exchange::MailSettings settings_;
    std::unique_ptr<exchange::MailStation> station_;
};

} // namespace torvek::test
