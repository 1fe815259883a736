#pragma once

#include "platform/mail/TransferObserver.h"

#include <QString>
#include <QStringList>

namespace torvek::mail {

// What a transport's vmime hooks share with the transport while it talks to
// its server.
struct ServiceState {
    TransferObserver* observer = &TransferObserver::none();
    int timeoutMs = 60000;
    QString lastReply;        // the text of the last reply line
    QStringList capabilities; // what the server announced after EHLO or CAPA
    bool greeted = false;     // a reply has arrived, so the server was reached
};

} // namespace torvek::mail
