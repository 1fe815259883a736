#pragma once

namespace torvek::bench {

class WarehouseSession;

// GET_KOL_VO_MAT and GET_SUM_PRIH_DOK per call, each prepared once and run
// with the inputs of other materials and documents in turn, against a
// single-row primary-key select of KART_MAT; and the same calls through
// quStoredProc, which prepares its statement on every call.
void compareServerCalls(WarehouseSession& session, int calls, int warmUps, int rounds);

} // namespace torvek::bench
