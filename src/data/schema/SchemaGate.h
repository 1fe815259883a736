#pragma once

#include "platform/fb/ConnectParams.h"

namespace torvek::fb {
class Attachment;
}

namespace torvek::data {

class Messages;

// The workstation works only on a database of its own schema version. An
// older one is offered the upgrade: the database's administrator may run it
// from here, anyone else is told to call the administrator. A newer one is
// refused with both versions named.
class SchemaGate {
public:
    explicit SchemaGate(Messages& messages) : messages_(messages) {}

    // Checks the database just attached; after an upgrade the attachment is
    // made anew. Throws fb::Error, once the reason has been shown, when the
    // workstation may not work on the database.
    void admit(fb::Attachment& attachment, const fb::ConnectParams& params);

private:
    void offerUpgrade(fb::Attachment& attachment, const fb::ConnectParams& params, int version,
                      bool administrator);
    [[noreturn]] void refuse(const QString& text);

    Messages& messages_;
};

} // namespace torvek::data
