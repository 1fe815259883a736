/*
 * Turns the environment variables of the mail server fixture into connection options, and lets a
 * test see what the servers did with a message. Connection tests take a ServerOptions from here
 * and change single fields of it; delivery tests look at the Maildir, the envelope log and the
 * output of a Python script. The Maildir and the log outlive a single test, so clearMailbox() has
 * to run before a test counts messages.
 */
#include "MailServers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace torvek::test {

namespace {

QString env(const char* name) {
    return qEnvironmentVariable(name);
}

QString maildir() {
    return env("TORVEK_MAILDIR");
}

// Only the port differs between the servers; host, account, password and certificate are common to
// them. An unset port variable reads as an empty string, which toInt() turns into 0.
mail::ServerOptions options(const char* portVariable) {
    mail::ServerOptions options;
    options.host = env("TORVEK_MAIL_HOST");
    options.port = env(portVariable).toInt();
    options.account = MailServers::user();
    options.password = env("TORVEK_MAIL_PASSWORD");
    options.trustedCertificates = MailServers::certificate();
    options.timeoutMs = 20000;
    return options;
}

} // namespace

mail::ServerOptions MailServers::smtp() {
    return options("TORVEK_SMTP_PORT");
}

mail::ServerOptions MailServers::smtpWithTls() {
    return options("TORVEK_SMTP_TLS_PORT");
}

mail::ServerOptions MailServers::pop3() {
    return options("TORVEK_POP3_PORT");
}

QString MailServers::user() {
    return env("TORVEK_MAIL_USER");
}

QString MailServers::certificate() {
    return env("TORVEK_MAIL_CERT");
}

int MailServers::closedPort() {
    // A port the system just handed out and took back: nothing answers on it.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0 here, which makes bind() pick a free one; getsockname() then writes the
    // chosen port back into address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

void MailServers::clearMailbox() {
    for (const char* sub : {"new", "cur"}) {
        QDir folder(maildir() + u'/' + QLatin1String(sub));
        for (const QString& name : folder.entryList(QDir::Files))
            folder.remove(name);
    }
    QFile log(env("TORVEK_MAIL_ENVELOPES"));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot empty the envelope log");
}

QStringList MailServers::deliveredFiles() {
    QStringList files;
    for (const char* sub : {"new", "cur"}) {
        QDir folder(maildir() + u'/' + QLatin1String(sub));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
            files.append(folder.filePath(name));
    }
    return files;
}

QList<QStringList> MailServers::envelopeRecipients() {
    QList<QStringList> result;
    QFile log(env("TORVEK_MAIL_ENVELOPES"));
    if (!log.open(QIODevice::ReadOnly))
        return result;
    // The log holds one JSON object per line. A line without a "to" array still adds an empty
    // list, so positions in the result keep matching lines of the log.
    while (!log.atEnd()) {
        const QJsonObject entry = QJsonDocument::fromJson(log.readLine()).object();
        QStringList to;
        for (const QJsonValue& address : entry.value(QStringLiteral("to")).toArray())
            to.append(address.toString());
        result.append(to);
    }
    return result;
}

QJsonObject MailServers::readIndependently(const QString& file) {
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3"),
        {env("TORVEK_SOURCE_DIR") + QStringLiteral("/tests/platform/mail/read_mail.py"), file});
    // A failed run only leaves a warning. If the script printed nothing, the caller gets an empty
    // object and sees missing values.
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        qWarning("read_mail.py: %s", python.readAllStandardError().constData());
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

} // namespace torvek::test
