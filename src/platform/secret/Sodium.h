#pragma once

namespace torvek::secret {

// libsodium must be initialised once before any of its functions runs.
struct Sodium {
    // Throws std::runtime_error when the library cannot start.
    static void initialise();
};

} // namespace torvek::secret
