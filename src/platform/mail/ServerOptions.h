#pragma once

#include <QString>

namespace torvek::mail {

// Where and how a transport reaches its server.
struct ServerOptions {
    QString host;
    int port = 0;
    QString account;
    QString password;
    // STARTTLS (STLS for POP3) is used whenever the server offers it; with
    // this switch a server that does not offer it is refused.
    bool requireTls = false;
    // PEM file of the certificates a TLS server must chain to; empty: the
    // system's certificate bundle.
    QString trustedCertificates;
    int timeoutMs = 60000;
};

} // namespace torvek::mail
