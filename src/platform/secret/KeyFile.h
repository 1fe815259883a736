#pragma once

#include <QString>

#include <array>

namespace torvek::secret {

// The user's secret key on disk: 32 random bytes in a file that only its owner
// may read or write (mode 0600), in a folder created with mode 0700.
class KeyFile {
public:
    using Key = std::array<unsigned char, 32>;

    // Reads the key, creating the file with a fresh random key when it does not
    // exist yet. Throws std::runtime_error when the file is open to other users
    // (the key may have leaked, so it is not used), damaged or out of reach.
    static void readOrCreate(const QString& path, Key& key);

private:
    static bool read(const QString& path, Key& key);
    static void create(const QString& path, Key& key);
};

} // namespace torvek::secret
