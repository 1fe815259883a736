#pragma once

#include "PackageProgress.h"

#include <QString>

namespace torvek::fb {
class Statement;
}

namespace torvek::exchange {

// Moves rows between a statement and a raw record file, one row at a time:
// the file is never held in memory.
class RawRecordFile {
public:
    // Runs the select (its parameters already bound) and writes
    // every returned row to `path` (created or replaced; no rows, 0 bytes).
    // Returns the number of rows. Throws fb::Error.
    static qint64 write(fb::Statement& select, const QString& path,
                        const PackageProgress& progress = {});

    // Executes the insert once for every row of `path`, read with the layout
    // of the insert's first `columnCount` parameters; the others keep the
    // values already bound. A missing file loads nothing. A
    // file that ends inside a row, or holds a row no writer makes, throws
    // fb::Error (rows before it were inserted: the caller rolls back).
    static qint64 load(const QString& path, fb::Statement& insert, int columnCount,
                       const PackageProgress& progress = {});
};

} // namespace torvek::exchange
