#pragma once

namespace torvek::bench {

class WarehouseSession;

// Issue and receipt lines posted through the data module's datasets (key
// proposal, the rules with the stock check, insert, commit, audit refresh)
// against a bare parameterised INSERT and commit of the same rows. Each line
// pair issues the whole stock of one material of the warehouse, the
// whole-amount question answered Yes, and receives it back, so the stock the
// next run finds is the same once the run's rows are deleted again.
void comparePosting(WarehouseSession& session, int lines, int warmUps, int rounds);

} // namespace torvek::bench
