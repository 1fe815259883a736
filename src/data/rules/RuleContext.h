#pragma once

#include "data/Messages.h"

#include <QString>

namespace torvek::fb {
class Transaction;
}

namespace torvek::data {

class EntryDialogs;
class StoredProc;

// What the row rules work with: the message boxes, the server calls, the
// workstation's transaction and the open entry dialogs. A refusal shows its
// message and throws dataset::Abort, so the row stays as the user typed it.
class RuleContext {
public:
    RuleContext(Messages& messages, StoredProc& storedProc, fb::Transaction& transaction,
                EntryDialogs& dialogs)
        : messages_(messages), storedProc_(storedProc), transaction_(transaction),
          dialogs_(dialogs) {}

    Messages& messages() const { return messages_; }
    StoredProc& storedProc() const { return storedProc_; }
    EntryDialogs& dialogs() const { return dialogs_; }

    // An error box, then the operation ends.
    [[noreturn]] void refuse(const QString& text) const;
    // A question with Yes and No; No ends the operation without a further box.
    void askOrRefuse(Messages::Kind kind, const QString& question) const;
    void confirmDelete() const;

    void commit() const;
    void commitIfAuto() const;

private:
    Messages& messages_;
    StoredProc& storedProc_;
    fb::Transaction& transaction_;
    EntryDialogs& dialogs_;
};

} // namespace torvek::data
