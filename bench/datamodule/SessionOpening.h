#pragma once

namespace torvek::bench {

class WarehouseSession;

// SelectBases for the session's warehouse and period against the same
// selects, with the same parameters, run on prepared statements and every
// value read into a row cache. Then each dataset alone, to show where the
// time goes.
void compareSessionOpening(WarehouseSession& session, int warmUps, int rounds);

} // namespace torvek::bench
