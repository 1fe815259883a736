/*
 * Cuts a PEM file into its certificate blocks and imports them one at a time for the TLS check. A
 * file that cannot be opened gives an empty list.
 */
#include "platform/mail/TrustedCertificates.h"

#include <QFile>

namespace torvek::mail {

const QString TrustedCertificates::systemBundle =
    QStringLiteral("/etc/ssl/certs/ca-certificates.crt");

std::vector<vmime::shared_ptr<vmime::security::cert::X509Certificate>>
TrustedCertificates::read(const QString& path) {
    std::vector<vmime::shared_ptr<vmime::security::cert::X509Certificate>> result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray pem = file.readAll();
    static const QByteArray begin("-----BEGIN CERTIFICATE-----");
    static const QByteArray end("-----END CERTIFICATE-----");
    // Text between blocks is skipped, and a last block without its end marker is left out.
    for (qsizetype from = pem.indexOf(begin); from >= 0; from = pem.indexOf(begin, from)) {
        const qsizetype to = pem.indexOf(end, from);
        if (to < 0)
            break;
        const QByteArray one = pem.mid(from, to + end.size() - from);
        // A block that does not import is passed over and the rest are still read.
        if (auto certificate = vmime::security::cert::X509Certificate::import(
                reinterpret_cast<const vmime::byte_t*>(one.constData()),
                static_cast<size_t>(one.size())))
            result.push_back(certificate);
        // Resuming at the end marker finds the next block and not this one again.
        from = to;
    }
    return result;
}

} // namespace torvek::mail
