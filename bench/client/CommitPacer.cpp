/*
 * Counts rows and commits by the count: with every_ at 3 the third rowDone() commits retaining and
 * starts again from zero, while finish() commits even when no row is pending.
 */
#include "CommitPacer.h"

#include "platform/fb/Transaction.h"

namespace torvek::bench {

CommitPacer::CommitPacer(fb::Transaction& transaction, int every)
    : transaction_(transaction), every_(every) {}

void CommitPacer::rowDone() {
    if (++pending_ < every_)
        return;
    transaction_.commitRetaining();
    pending_ = 0;
}

void CommitPacer::finish() {
    transaction_.commit();
    pending_ = 0;
}

} // namespace torvek::bench
