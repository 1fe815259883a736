/*
 * Sets up a complete exchange workstation in a temporary folder and gives tests direct access to
 * its database, settings and mail. The current session, data module and working directory belong
 * to the process, so activate() installs this station's own; station() and reconnect() do that
 * first, while rows() and execute() go straight to this station's data module. The mail station is
 * built on demand and dropped by disconnect(), because it refers to that data module.
 */
#include "ExchangeStation.h"

#include "MailServers.h"

#include "exchange/settings/MailSettingsFile.h"
#include "platform/fb/Statement.h"
#include "platform/mail/SmtpTransport.h"
#include "platform/secret/PackageSignature.h"
#include "platform/secret/SecretBox.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/ProtectedValue.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <stdexcept>

namespace torvek::test {

const QString ExchangeStation::exchangePassword = QStringLiteral("BRUMO-KETIX");

namespace {

TestDatabase::Options databaseOptions(bool demo, TestDatabase::Where where) {
    TestDatabase::Options options;
    options.demo = demo;
    options.where = where;
    return options;
}

} // namespace

// Host, account and password come from the SMTP options, and only the POP3 port is read
// separately, so one login is used for both sending and collecting.
exchange::MailSettings ExchangeStation::testServerSettings() {
    exchange::MailSettings settings;
    const mail::ServerOptions smtp = MailServers::smtp();
    settings.edAddrSrv = smtp.host;
    settings.edPortSrv = QString::number(smtp.port);
    settings.popPort = MailServers::pop3().port;
    settings.edMailBox = smtp.account;
    settings.edPass = smtp.password;
    settings.edEmail = QStringLiteral("store@torvek.test");
    settings.edTo = mailboxAddress();
    settings.edCopy.clear();
    settings.edShadow.clear();
    settings.edAdmin = adminAddress();
    settings.exchangePassword = exchangePassword;
    settings.adminPublicKey = adminKeys().publicKey;
    return settings;
}

// The members are initialised in declaration order: messages_ exists before the data module that
// takes it, and station_ comes last, so it is destroyed before the objects it was built on.
ExchangeStation::ExchangeStation(bool demo, const QString& name, TestDatabase::Where where)
    : database_(databaseOptions(demo, where)), dm_(std::make_unique<data::TdmMain>(messages_)) {
    const QDate today = QDate::currentDate();
    const fb::ConnectParams login = database_.params();
    session_.databaseName = login.database;
    session_.user = login.user;
    session_.password = login.password;
    session_.periodStart = QDate(today.year(), today.month(), 1);
    session_.stationFolder = stationDir_.path();
    session_.oneAllSklad = QStringLiteral("0");

    settings_ = testServerSettings();
    settings_.edName = name;

    // The session must be complete by now, because reconnect() copies it to the process and
    // selects the data by its period.
    reconnect();
}

// The mail station goes first since it was built on dm_. A later call of station() builds a new
// one but does not reopen the database; reconnect() does that.
void ExchangeStation::disconnect() {
    station_.reset();
    dm_->Disconnect();
}

void ExchangeStation::reconnect() {
    // This station is made current before connecting, so code that consults the process-wide
    // session during the connection finds the right one.
    activate();
    dm_->Connect(database_.params());
    dm_->SelectBases(session_.periodStart, session_.periodEnd());
}

ExchangeStation::~ExchangeStation() {
    // The global pointer is cleared only if it is ours, since another station may have become
    // current in the meantime.
    if (data::dmMain() == dm_.get())
        data::dmMain() = nullptr;
    station_.reset();
    dm_->Disconnect();
    // The process leaves the station folder before stationDir_ is destroyed and removes it.
    QDir::setCurrent(QDir::tempPath());
}

void ExchangeStation::activate() {
    // The session is copied, so an edit made through session() reaches the process-wide one at the
    // next activation, and edits made only to the process-wide one are then overwritten.
    data::Session::current() = session_;
    data::dmMain() = dm_.get();
    QDir::setCurrent(stationDir_.path());
}

exchange::MailStation& ExchangeStation::station() {
    activate();
    if (!station_)
        station_ =
            std::make_unique<exchange::MailStation>(settings_, *dm_, messages_, stationDir_.path());
    return *station_;
}

void ExchangeStation::writeSettingsFile(bool exchangeSecrets) {
    settings::IniFile ini(path(QStringLiteral("torvek.ini")));
    secret::SecretBox box;
    const QString main = QStringLiteral("Main");
    ini.setValue(main, QStringLiteral("laDatabaseName_Caption"), session_.databaseName);
    ini.setValue(main, QStringLiteral("laDBNameUser_Caption"), session_.user);
    // The database password goes through ProtectedValue, unlike the plain values around it.
    settings::ProtectedValue(box).writeSecret(ini, main, QStringLiteral("laDBPassUser_Caption"),
                                              session_.password);
    ini.setValue(main, QStringLiteral("laFromDate_Caption"),
                 session_.periodStart.toString(QStringLiteral("dd.MM.yyyy")));
    ini.setValue(main, QStringLiteral("laKod_Part_Caption"), QStringLiteral("0"));
    ini.setValue(main, QStringLiteral("laDataPath_Caption"), stationDir_.path());
    // The secrets are cleared in a copy, so settings_ keeps them for the running station whatever
    // the file receives.
    exchange::MailSettings mail = settings_;
    if (!exchangeSecrets) {
        mail.exchangePassword.clear();
        mail.adminPublicKey.clear();
    }
    exchange::MailSettingsFile(ini, box).write(mail);
}

QStringList ExchangeStation::folderFiles(const QString& folder) const {
    // Hidden files are listed too, but subfolders are not; a folder that does not exist gives an
    // empty list.
    return QDir(path(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Parameters are bound by position from 0. A null column is written as "<null>" to keep it apart
// from an empty string: the values 5, null and "x" give "5|<null>|x".
QStringList ExchangeStation::rows(const QString& sql, const QVariantList& params) {
    QStringList result;
    fb::Statement statement(dm_->Trans, sql);
    for (int i = 0; i < params.size(); ++i)
        statement.setValue(i, params.at(i));
    statement.execute();
    while (statement.fetch()) {
        QStringList values;
        for (int column = 0; column < statement.columnCount(); ++column)
            values << (statement.isNull(column) ? QStringLiteral("<null>")
                                                : statement.value(column).toString());
        result << values.join(u'|');
    }
    return result;
}

int ExchangeStation::count(const QString& table) {
    // A table name cannot be a bound parameter, so it is joined into the SQL text and must be a
    // plain identifier.
    return rows(QStringLiteral("SELECT COUNT(*) FROM ") + table).value(0).toInt();
}

void ExchangeStation::execute(const QString& sql, const QVariantList& params) {
    {
        // The inner scope ends the statement's life before the commit.
        fb::Statement statement(dm_->Trans, sql);
        for (int i = 0; i < params.size(); ++i)
            statement.setValue(i, params.at(i));
        statement.execute();
    }
    // A retaining commit makes the change visible to others while the transaction stays open for
    // further statements.
    dm_->commitRetaining();
}

const ExchangeStation::Keys& ExchangeStation::adminKeys() {
    // The folder is declared before the keys, so it exists when the key file is written and, being
    // destroyed after them, keeps that file until the process ends. Both are created once, on the
    // first call.
    static QTemporaryDir folder;
    static const Keys keys = [] {
        const secret::PackageSignature::KeyPair pair = secret::PackageSignature::generate();
        const QString file = folder.filePath(QStringLiteral("admin.key"));
        secret::PackageSignature::writeSecretKeyFile(file, pair.secretKey);
        return Keys{pair.publicKey, file};
    }();
    return keys;
}

QString ExchangeStation::mailboxAddress() {
    return MailServers::user() + QStringLiteral("@torvek.test");
}

void ExchangeStation::deliver(const mail::MailMessage& message) {
    mail::SmtpTransport smtp;
    if (!smtp.connect(MailServers::smtp()))
        throw std::runtime_error("the test SMTP server does not answer");
    // The result is kept so that the connection is closed before a failed send is reported as an
    // exception.
    const bool sent = smtp.send(message);
    smtp.disconnect();
    if (!sent)
        throw std::runtime_error(qPrintable(smtp.error().text));
}

mail::MailAttachment ExchangeStation::file(const QString& path, const QString& name) {
    mail::MailAttachment attachment = mail::MailAttachment::fromFile(path);
    // With no name given, the attachment keeps the one fromFile() assigned.
    if (!name.isEmpty())
        attachment.fileName = name;
    return attachment;
}

} // namespace torvek::test
