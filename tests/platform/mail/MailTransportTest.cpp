/*
 * Drives the SMTP and POP3 clients against live test servers and checks the result from outside:
 * the delivered file, the envelope log and the observer's event list. A typical test builds a
 * message with reportMessage(), connects, sends, and then reads the mail back through the Python
 * script or the POP3 mailbox. Failure tests change one server option, or connect to a local socket
 * that never answers, and compare the kind of error. The last tests need no connection and
 * exercise only message composing, parsing and attachment file names. The tests share one mailbox,
 * which is emptied before each of them.
 */
#include "MailServers.h"
#include "RecordingObserver.h"

#include "platform/mail/MimeFormat.h"
#include "platform/mail/Pop3Mailbox.h"
#include "platform/mail/SmtpTransport.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace torvek;
using test::MailServers;

namespace {

// The fixed seed gives the same bytes on every call and every run, so a failure can be repeated.
// bounded(256) yields 0 to 255, which puts zero bytes, line breaks and bytes above 127 within
// reach of the encoder.
QByteArray randomBytes(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(20011);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// Lower-case hex, the form in which the Python script's "sha256" value is compared.
QString sha256(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// The message most tests start from; they clear or replace fields for their own case. It has two
// To addresses in one string, one Cc, one Bcc, and Cyrillic text in the sender name, subject, body
// and one file name, so each of these has to survive encoding. The priority is left at its
// default.
mail::MailMessage reportMessage() {
    mail::MailMessage message;
    message.senderName = QStringLiteral("Кладовщик Склад №3");
    message.senderAddress = QStringLiteral("sklad3@torvek.test");
    message.to = QStringLiteral("office@torvek.test, buh@torvek.test");
    message.cc = QStringLiteral("copy@torvek.test");
    message.bcc = QStringLiteral("hidden@torvek.test");
    message.subject = QStringLiteral("Суточный отчет кладовщика");
    // The fourth line is empty on purpose of the comparison: a reader that trims trailing blank
    // lines would return three lines and fail.
    message.lines = {QStringLiteral("Суточный отчет кладовщика от 5 марта 2001 года"),
                     QStringLiteral("Пожалуйста, смотрите вложенные файлы"),
                     QStringLiteral("Отчетный период (01.03.2001)"), QString()};
    // 150000 bytes become 200000 base64 characters before line breaks, so the attachment spans
    // many lines. The second one is small text in UTF-8, unlike the windows-1251 body, and must
    // come back byte for byte.
    message.attachments = {{QStringLiteral("daylireport.zip"), randomBytes(150000)},
                           {QStringLiteral("Ведомость остатков.txt"),
                            QStringLiteral("Остаток: 12,500 кг\r\n").toUtf8()}};
    return message;
}

// A server that takes connections and never says a word.
class SilentServer {
public:
    // accept() is never called. The kernel completes the TCP handshake for connections waiting in
    // the listen queue, so a client connects normally and then waits for a greeting that does not
    // come. Port 0 in the address lets the system choose a free port, which getsockname() reads
    // back.
    SilentServer() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(socket_, 4);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(socket_); }
    int port() const { return port_; }

private:
    // Owned by this object and open until the destructor, so the server must outlive the client
    // that connects to it.
    int socket_;
    int port_ = 0;
};

// Counts how often a transport calls back while it waits; the other events keep the behaviour of
// the base class.
class CountingIdle : public mail::TransferObserver {
public:
    int idles = 0;
    void idle() override { ++idles; }
};

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row and reads its columns with QFETCH.
class MailTransportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test and every data row, so counts such as "one delivered file" start from
    // zero. The envelope log must be writable even for the tests that only parse, because
    // clearMailbox() ends the program otherwise.
    void init() { MailServers::clearMailbox(); }

    // Checks one delivery from three sides: the stored file as Python reads it, the envelope the
    // server logged, and the events the observer saw. Reading with a separate parser matters
    // because a mistake made alike in compose and parse would cancel out in a round trip.
    void sentMessageReadsBackIndependently() {
        const mail::MailMessage message = reportMessage();
        test::RecordingObserver observer;
        mail::SmtpTransport smtp(observer);
        QVERIFY2(smtp.connect(MailServers::smtp()), qPrintable(smtp.error().text));
        QVERIFY(smtp.connected());
        QVERIFY2(smtp.send(message), qPrintable(smtp.error().text));
        // The reply is kept without the three-digit status code that starts an SMTP reply line.
        QCOMPARE(smtp.lastReply(), QStringLiteral("Message accepted for delivery"));
        smtp.disconnect();
        QVERIFY(!smtp.connected());

        const QStringList files = MailServers::deliveredFiles();
        QCOMPARE(files.size(), 1);
        const QJsonObject read = MailServers::readIndependently(files.first());
        QCOMPARE(read.value("subject").toString(), message.subject);
        QCOMPARE(read.value("from_name").toString(), message.senderName);
        QCOMPARE(read.value("from_address").toString(), message.senderAddress);
        QCOMPARE(read.value("to").toArray().toVariantList(),
                 QVariantList({"office@torvek.test", "buh@torvek.test"}));
        QCOMPARE(read.value("cc").toArray().toVariantList(), QVariantList({"copy@torvek.test"}));
        // A Bcc header in the delivered file would show the hidden recipient to everyone else.
        QVERIFY(!read.value("has_bcc").toBool());
        // reportMessage() sets no priority, so 1 is the default that goes out.
        QCOMPARE(read.value("x_priority").toString(), QStringLiteral("1"));
        QCOMPARE(read.value("mime_version").toString(), QStringLiteral("1.0"));
        QVERIFY(read.value("has_date").toBool());
        QCOMPARE(read.value("content_type").toString(), QStringLiteral("multipart/mixed"));
        QCOMPARE(read.value("text_type").toString(), QStringLiteral("text/plain"));
        QCOMPARE(read.value("text_charset").toString(), QStringLiteral("windows-1251"));
        QCOMPARE(read.value("text_encoding").toString(), QStringLiteral("8bit"));
        // Joining puts CRLF between lines and the last line needs its own. With the empty fourth
        // line the text therefore ends in two CRLF pairs.
        QCOMPARE(read.value("text").toString(), message.lines.join("\r\n") + "\r\n");
        const QJsonArray attachments = read.value("attachments").toArray();
        QCOMPARE(attachments.size(), 2);
        for (int index = 0; index < 2; ++index) {
            const QJsonObject part = attachments[index].toObject();
            QCOMPARE(part.value("name").toString(), message.attachments[index].fileName);
            QCOMPARE(part.value("encoding").toString(), QStringLiteral("base64"));
            QCOMPARE(part.value("disposition").toString(), QStringLiteral("attachment"));
            // The script reports a hash instead of the content, so the comparison covers every
            // byte without carrying binary data through JSON.
            QCOMPARE(part.value("sha256").toString(), sha256(message.attachments[index].data));
        }
        // The hidden copy went out in the envelope only.
        QCOMPARE(MailServers::envelopeRecipients(),
                 QList<QStringList>({{"office@torvek.test", "buh@torvek.test", "copy@torvek.test",
                                      "hidden@torvek.test"}}));

        // The "before" event has to precede the encoding of attachments. The size reported for the
        // first one is its raw 150000 bytes, not the longer base64 length.
        QCOMPARE(observer.events.first(), QStringLiteral("before"));
        QCOMPARE(observer.events[1], QStringLiteral("encoding daylireport.zip 150000"));
        // Looked up anywhere in the list, since the number of progress steps before it is not
        // fixed here. The closing "after" event must still be the last one.
        QVERIFY(observer.events.contains(QStringLiteral("100 %")));
        QCOMPARE(observer.events.last(), QStringLiteral("after Message accepted for delivery"));
    }

    // Sends over SMTP and fetches over POP3, so the fields pass through compose, both servers and
    // parse. The second half checks that a removed message is really gone in a new session.
    void receivedMessageParsesBackAndIsDeletedAtQuit() {
        const mail::MailMessage sent = reportMessage();
        mail::SmtpTransport smtp;
        QVERIFY(smtp.connect(MailServers::smtp()));
        QVERIFY(smtp.send(sent));
        smtp.disconnect();

        test::RecordingObserver observer;
        mail::Pop3Mailbox mailbox(observer);
        QVERIFY2(mailbox.open(MailServers::pop3()), qPrintable(mailbox.error().text));
        QCOMPARE(mailbox.count(), 1);
        // POP3 numbers messages from 1, so the only message is number 1, not 0.
        const std::optional<mail::MailMessage> received = mailbox.fetch(1);
        QVERIFY(received);
        QCOMPARE(received->subject, sent.subject);
        QCOMPARE(received->senderName, sent.senderName);
        QCOMPARE(received->senderAddress, sent.senderAddress);
        QCOMPARE(received->cc, sent.cc);
        QCOMPARE(received->priority, 1);
        QCOMPARE(received->charset, QStringLiteral("windows-1251"));
        QCOMPARE(received->lines, sent.lines);
        QCOMPARE(received->attachments.size(), 2);
        for (int index = 0; index < 2; ++index) {
            QCOMPARE(received->attachments[index].fileName, sent.attachments[index].fileName);
            QVERIFY(received->attachments[index].data == sent.attachments[index].data);
        }
        // Only the start is compared, because the rest of the event is the server's own reply
        // text.
        QVERIFY(observer.events.last().startsWith(QStringLiteral("retrieved 1")));

        // In POP3 a deletion is only a mark until QUIT ends the session. Reopening the same
        // mailbox object starts a new session, whose count shows whether the mark took effect.
        QVERIFY(mailbox.remove(1));
        mailbox.quit();
        QVERIFY(!mailbox.connected());
        QVERIFY(mailbox.open(MailServers::pop3()));
        QCOMPARE(mailbox.count(), 0);
    }

    // The counterpart of the test above: close() drops the connection without QUIT, so the
    // deletion mark is lost and both messages are still there. The same deletion followed by
    // quit() then leaves one.
    void closingWithoutQuitKeepsDeletedMessages() {
        mail::SmtpTransport smtp;
        QVERIFY(smtp.connect(MailServers::smtp()));
        for (const char* subject : {"first", "second"}) {
            mail::MailMessage message = reportMessage();
            message.subject = QString::fromLatin1(subject);
            message.attachments.clear();
            QVERIFY(smtp.send(message));
        }
        smtp.disconnect();

        mail::Pop3Mailbox mailbox;
        QVERIFY(mailbox.open(MailServers::pop3()));
        QCOMPARE(mailbox.count(), 2);
        QCOMPARE(mailbox.fetch(2)->subject, QStringLiteral("second"));
        // Marks "first" for deletion. After close() the count is 2 again; after the later
        // remove(1) and quit() it is 1, and "second" has moved from number 2 to number 1.
        QVERIFY(mailbox.remove(1));
        mailbox.close();
        QVERIFY(mailbox.open(MailServers::pop3()));
        QCOMPARE(mailbox.count(), 2);
        QVERIFY(mailbox.remove(1));
        mailbox.quit();
        QVERIFY(mailbox.open(MailServers::pop3()));
        QCOMPARE(mailbox.count(), 1);
        QCOMPARE(mailbox.fetch(1)->subject, QStringLiteral("second"));
    }

    // Without attachments the message is a single text part instead of multipart/mixed, with the
    // same charset and encoding as the text part of a larger message.
    void textOnlyMessageIsPlainText() {
        mail::MailMessage message = reportMessage();
        message.attachments.clear();
        message.cc.clear();
        mail::SmtpTransport smtp;
        QVERIFY(smtp.connect(MailServers::smtp()));
        QVERIFY(smtp.send(message));
        const QJsonObject read =
            MailServers::readIndependently(MailServers::deliveredFiles().first());
        QCOMPARE(read.value("content_type").toString(), QStringLiteral("text/plain"));
        QCOMPARE(read.value("text_charset").toString(), QStringLiteral("windows-1251"));
        QCOMPARE(read.value("text_encoding").toString(), QStringLiteral("8bit"));
        QCOMPARE(read.value("cc").toArray().size(), 0);
    }

    // Each row leaves out one thing that sending needs. The recipient " , " is not an empty string
    // but holds no address between its separators, so it must count as no recipient.
    void refusedMessages_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("connect");
        QTest::addColumn<QString>("error");
        QTest::newRow("no sender")
            << ""
            << "office@torvek.test" << true << "\"From\" field not specified.";
        QTest::newRow("no recipient") << "sklad3@torvek.test"
                                      << " , " << true << "\"SendTo\" field not specified.";
        QTest::newRow("no connection") << "sklad3@torvek.test"
                                       << "office@torvek.test" << false << "Not connected.";
    }
    // These refusals come from the client itself. The event list must be exactly one "failed"
    // line; a "before" line would mean that sending had already begun.
    void refusedMessages() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, connect);
        QFETCH(QString, error);
        mail::MailMessage message = reportMessage();
        message.senderAddress = from;
        message.to = to;
        test::RecordingObserver observer;
        mail::SmtpTransport smtp(observer);
        if (connect)
            QVERIFY(smtp.connect(MailServers::smtp()));
        QVERIFY(!smtp.send(message));
        QCOMPARE(smtp.error().text, error);
        QCOMPARE(observer.events, QStringList{QStringLiteral("failed ") + error});
        QVERIFY(MailServers::deliveredFiles().isEmpty());
    }

    // Encryption is used in both rows: with false because the server offers it, with true because
    // the client insists on it.
    void startTlsAndLogin_data() {
        QTest::addColumn<bool>("requireTls");
        QTest::newRow("offered") << false;
        QTest::newRow("required") << true;
    }
    void startTlsAndLogin() {
        // This server announces AUTH only after STARTTLS and takes no mail
        // without a login, so a delivery proves both were used.
        QFETCH(bool, requireTls);
        mail::SmtpTransport smtp;
        mail::ServerOptions options = MailServers::smtpWithTls();
        options.requireTls = requireTls;
        QVERIFY2(smtp.connect(options), qPrintable(smtp.error().text));
        QVERIFY2(smtp.send(reportMessage()), qPrintable(smtp.error().text));
        QCOMPARE(MailServers::deliveredFiles().size(), 1);
    }

    void serverRefusalIsReportedWithItsReply() {
        // Without an account there is no login, and this server takes no mail without one.
        mail::ServerOptions options = MailServers::smtpWithTls();
        // An empty account makes the client skip the login, so connect() succeeds and the refusal
        // comes only when the message is sent.
        options.account.clear();
        test::RecordingObserver observer;
        mail::SmtpTransport smtp(observer);
        QVERIFY2(smtp.connect(options), qPrintable(smtp.error().text));
        QVERIFY(!smtp.send(reportMessage()));
        QCOMPARE(int(smtp.error().kind), int(mail::MailError::Kind::Refused));
        // The text keeps the enhanced status 5.7.0 but not the three-digit code before it. The
        // observer gets the same text after "failed ".
        QCOMPARE(smtp.error().text, QStringLiteral("5.7.0 Authentication required"));
        QCOMPARE(observer.events.last(), QStringLiteral("failed 5.7.0 Authentication required"));
        QVERIFY(MailServers::deliveredFiles().isEmpty());
        // The connection stays usable for the next message.
        QVERIFY(smtp.connected());
    }

    // Each row names a server, one change to its valid options, and the error kind expected. Kinds
    // are stored as int, the form in which they are compared below.
    void connectionFailures_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("kind");
        const int connection = int(mail::MailError::Kind::ConnectionFailed);
        const int login = int(mail::MailError::Kind::LoginRefused);
        const int tls = int(mail::MailError::Kind::TlsRequired);
        QTest::newRow("POP3 closed port") << "pop3"
                                          << "closed port" << connection;
        QTest::newRow("POP3 wrong password") << "pop3"
                                             << "wrong password" << login;
        QTest::newRow("POP3 unknown account") << "pop3"
                                              << "unknown account" << login;
        QTest::newRow("POP3 TLS required, not offered") << "pop3"
                                                        << "require tls" << tls;
        QTest::newRow("SMTP closed port") << "smtp"
                                          << "closed port" << connection;
        // The login rows for SMTP use the server that requires a login.
        QTest::newRow("SMTP wrong password") << "smtp tls"
                                             << "wrong password" << login;
        QTest::newRow("SMTP TLS required, not offered") << "smtp"
                                                        << "require tls" << tls;
        // A certificate that cannot be verified counts as a failed connection. TlsRequired is kept
        // for servers that do not offer encryption at all.
        QTest::newRow("SMTP certificate not trusted") << "smtp tls"
                                                      << "untrusted" << connection;
        QTest::newRow("SMTP unknown host") << "smtp"
                                           << "unknown host" << connection;
    }
    // Starts from working options and changes one field, so the error can only stem from that
    // change. Afterwards the client must report itself as not connected, with a matching kind and
    // a text that is not empty.
    void connectionFailures() {
        QFETCH(QString, server);
        QFETCH(QString, change);
        QFETCH(int, kind);
        // Any name other than "pop3" and "smtp", here "smtp tls", selects the server with TLS and
        // login.
        mail::ServerOptions options = server == "pop3"   ? MailServers::pop3()
                                      : server == "smtp" ? MailServers::smtp()
                                                         : MailServers::smtpWithTls();
        if (change == "closed port")
            options.port = MailServers::closedPort();
        else if (change == "wrong password")
            options.password = QStringLiteral("not the password");
        else if (change == "unknown account")
            options.account = QStringLiteral("nobody-here");
        else if (change == "require tls")
            options.requireTls = true;
        else if (change == "untrusted")
            options.trustedCertificates = QStringLiteral("/nonexistent.pem");
        else if (change == "unknown host")
            options.host = QStringLiteral("no-such-host.invalid");

        // Copied out of the client, because the mailbox or transport is gone when its block ends.
        mail::MailError error;
        if (server == "pop3") {
            mail::Pop3Mailbox mailbox;
            QVERIFY(!mailbox.open(options));
            QVERIFY(!mailbox.connected());
            error = mailbox.error();
        } else {
            mail::SmtpTransport smtp;
            QVERIFY(!smtp.connect(options));
            QVERIFY(!smtp.connected());
            error = smtp.error();
        }
        QCOMPARE(int(error.kind), kind);
        QVERIFY(!error.text.isEmpty());
        // The message names the command the server failed to announce: STLS in POP3, STARTTLS in
        // SMTP.
        if (kind == int(mail::MailError::Kind::TlsRequired))
            QCOMPARE(error.text, QStringLiteral("Сервер не предлагает ") +
                                     (server == "pop3" ? "STLS" : "STARTTLS"));
    }

    void silentServerTimesOutWhileTheObserverIdles_data() {
        QTest::addColumn<bool>("pop3");
        QTest::newRow("SMTP") << false;
        QTest::newRow("POP3") << true;
    }
    // The TCP connection succeeds and only the greeting is missing, so the client has to give up
    // by its own timeout. Two bounds are checked: it waits at least the whole timeout, and it
    // calls the observer repeatedly during that time.
    void silentServerTimesOutWhileTheObserverIdles() {
        QFETCH(bool, pop3);
        SilentServer server;
        // Serves the POP3 row as well, since only the host is of use here. The host has to lead to
        // the loopback address, where SilentServer listens.
        mail::ServerOptions options = MailServers::smtp();
        options.port = server.port();
        // Replaces the usual 20000 ms, which would make each row take 20 seconds.
        options.timeoutMs = 400;
        CountingIdle observer;
        QElapsedTimer clock;
        clock.start();
        mail::MailError error;
        if (pop3) {
            mail::Pop3Mailbox mailbox(observer);
            QVERIFY(!mailbox.open(options));
            error = mailbox.error();
        } else {
            mail::SmtpTransport smtp(observer);
            QVERIFY(!smtp.connect(options));
            error = smtp.error();
        }
        QCOMPARE(int(error.kind), int(mail::MailError::Kind::ConnectionFailed));
        QVERIFY(clock.elapsed() >= 400);
        // A client that blocked in one single wait would call idle() once at most.
        QVERIFY(observer.idles > 1);
    }

    // The round trip without any server, which tells an error in the message format from one in
    // the transport.
    void composedMessageParsesBack() {
        const mail::MailMessage message = reportMessage();
        const mail::MailMessage parsed =
            mail::MimeFormat::parse(mail::MimeFormat::compose(message));
        QCOMPARE(parsed.subject, message.subject);
        QCOMPARE(parsed.senderName, message.senderName);
        QCOMPARE(parsed.to, message.to);
        QCOMPARE(parsed.lines, message.lines);
        QCOMPARE(parsed.attachments.size(), 2);
        QVERIFY(parsed.attachments[0].data == message.attachments[0].data);
    }

    // The rows write the same subject, sender name and file name in different forms, and the test
    // expects one result for all of them. The first row gives the file name as an extended
    // parameter, with charset and percent escapes; the second puts an encoded word inside the
    // quoted value; the third has bare 8-bit bytes with no charset named in the header.
    void receivedHeaderTexts_data() {
        QTest::addColumn<QByteArray>("subject");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("fileName");
        QTest::newRow("encoded words, windows-1251")
            << QByteArray("=?windows-1251?B?0uXs4A==?= KESTRAVON")
            << QByteArray("=?windows-1251?B?0err4OQ=?= <a@b.c>")
            << QByteArray("filename*=windows-1251''%D1%EA%EB%E0%E4.zip");
        QTest::newRow("encoded words, UTF-8")
            << QByteArray("=?utf-8?Q?=D0=A2=D0=B5=D0=BC=D0=B0?= KESTRAVON")
            << QByteArray("=?utf-8?B?0KHQutC70LDQtA==?= <a@b.c>")
            << QByteArray("filename=\"=?utf-8?B?0KHQutC70LDQtC56aXA=?=\"");
        QTest::newRow("raw windows-1251 bytes")
            << QByteArray("\xd2\xe5\xec\xe0 KESTRAVON")
            << QByteArray("\"\xd1\xea\xeb\xe0\xe4\" <a@b.c>")
            << QByteArray("filename=\"\xd1\xea\xeb\xe0\xe4.zip\"");
    }
    void receivedHeaderTexts() {
        // Other stations' mail programs write headers in several ways.
        QFETCH(QByteArray, subject);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, fileName);
        // The message is put together by hand, since compose() would write only its own form of
        // the headers. It has a windows-1251 text part and one base64 attachment, separated by the
        // boundary "b".
        const QByteArray raw = "From: " + from + "\r\nTo: x@y.z\r\nSubject: " + subject +
                               "\r\nMIME-Version: 1.0\r\n"
                               "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
                               "--b\r\nContent-Type: text/plain; charset=windows-1251\r\n"
                               "Content-Transfer-Encoding: 8bit\r\n\r\n\xf1\xf2\xf0\xee\xea\xe0\r\n"
                               "--b\r\nContent-Type: application/octet-stream\r\n"
                               "Content-Disposition: attachment; " +
                               fileName +
                               "\r\nContent-Transfer-Encoding: base64\r\n\r\nUEs=\r\n--b--\r\n";
        const mail::MailMessage message = mail::MimeFormat::parse(raw);
        QCOMPARE(message.subject, QStringLiteral("Тема KESTRAVON"));
        QCOMPARE(message.senderName, QStringLiteral("Склад"));
        QCOMPARE(message.senderAddress, QStringLiteral("a@b.c"));
        // One line, not two: the CRLF before a boundary belongs to the boundary and not to the
        // text.
        QCOMPARE(message.lines, QStringList{QStringLiteral("строка")});
        QCOMPARE(message.attachments.size(), 1);
        QCOMPARE(message.attachments[0].fileName, QStringLiteral("Склад.zip"));
        QCOMPARE(message.attachments[0].data, QByteArray("PK"));
    }

    // Both slash and backslash separate folders, whatever system the test runs on. A name that
    // ends in a separator, or consists of dots only, leaves nothing that could name a file.
    void bareNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("bare");
        QTest::newRow("plain") << "daylireport.zip"
                               << "daylireport.zip";
        QTest::newRow("windows path") << "C:\\TEMP\\script.zip"
                                      << "script.zip";
        QTest::newRow("climbing out") << "../../etc/passwd"
                                      << "passwd";
        QTest::newRow("dots only") << ".."
                                   << "";
        QTest::newRow("folder only") << "UpdDB/"
                                     << "";
    }
    // Checks the bare name first and then what saveInto() does with the full one.
    // "../../etc/passwd", for example, must end up as UpdDB/passwd.
    void bareNames() {
        QFETCH(QString, name);
        QFETCH(QString, bare);
        QCOMPARE(mail::MailAttachment::bareName(name), bare);

        QTemporaryDir outer;
        // The target lies one level below the temporary folder, so a file written one step too
        // high would show up in outer and be noticed.
        QDir(outer.path()).mkdir("UpdDB");
        const QString folder = outer.filePath("UpdDB");
        const mail::MailAttachment attachment{name, "PK\x03\x04"};
        // No usable name means an exception instead of a file under some invented name.
        if (bare.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, attachment.saveInto(folder));
        } else {
            const QString path = attachment.saveInto(folder);
            QCOMPARE(path, QDir(folder).filePath(bare));
            QFile saved(path);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(saved.readAll(), attachment.data);
        }
        // Nothing lands beside the folder, whatever the name.
        QCOMPARE(QDir(outer.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"UpdDB"});
    }
};

QTEST_GUILESS_MAIN(MailTransportTest)
#include "MailTransportTest.moc"
