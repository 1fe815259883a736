/*
 * Hands out one shared do-nothing indicator, created on the first call and alive until the program
 * ends.
 */
#include "exchange/settings/WaitIndicator.h"

namespace torvek::exchange {

WaitIndicator& WaitIndicator::none() {
    static WaitIndicator silent;
    return silent;
}

} // namespace torvek::exchange
