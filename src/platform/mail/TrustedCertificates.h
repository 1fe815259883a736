#pragma once

#include <QString>

#include <vmime/vmime.hpp>

#include <vector>

namespace torvek::mail {

// The certificates a TLS server must chain to, read from a PEM file that
// may hold many (the system's bundle does).
struct TrustedCertificates {
    static const QString systemBundle; // /etc/ssl/certs/ca-certificates.crt

    // Empty when the file cannot be read: then no server is trusted.
    static std::vector<vmime::shared_ptr<vmime::security::cert::X509Certificate>>
    read(const QString& path);
};

} // namespace torvek::mail
