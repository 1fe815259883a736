/*
 * Hands out one shared empty row, built on the first call.
 */
#include "PassState.h"

namespace torvek::reports::layout {

const Row& noRow() {
    static const Row empty;
    return empty;
}

} // namespace torvek::reports::layout
