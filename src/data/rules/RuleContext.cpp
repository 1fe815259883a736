/*
 * Gives the rules their ways to stop and to commit. Stopping is a dataset::Abort thrown through
 * the calling rule, so no caller needs to test a result.
 */
#include "RuleContext.h"

#include "data/Session.h"

#include "platform/dataset/Abort.h"
#include "platform/fb/Transaction.h"

namespace torvek::data {

void RuleContext::refuse(const QString& text) const {
    messages_.error(text);
    throw dataset::Abort();
}

void RuleContext::askOrRefuse(Messages::Kind kind, const QString& question) const {
    if (!messages_.ask(kind, question))
        throw dataset::Abort();
}

void RuleContext::confirmDelete() const {
    askOrRefuse(Messages::Kind::Confirmation, QStringLiteral("Удалить запись?"));
}

// Retaining makes the work permanent but keeps the transaction's context for further statements.
void RuleContext::commit() const {
    transaction_.commitRetaining();
}

void RuleContext::commitIfAuto() const {
    if (Session::current().autoCommit)
        commit();
}

} // namespace torvek::data
