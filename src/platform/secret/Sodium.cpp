/*
 * Starts libsodium once per process; after a failed start, every call throws.
 */
#include "platform/secret/Sodium.h"

#include <sodium.h>

#include <stdexcept>

namespace torvek::secret {

void Sodium::initialise() {
    // sodium_init returns 1 when already started, hence the test for >= 0.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("Не удаётся запустить библиотеку шифрования libsodium");
}

} // namespace torvek::secret
