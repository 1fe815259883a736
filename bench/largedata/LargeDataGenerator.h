#pragma once

#include "platform/fb/ConnectParams.h"

#include <QString>

#include <functional>

namespace torvek::fb {
class Attachment;
}

namespace torvek::bench {

// Makes a fresh workstation database and fills it with the large data set of
// large-data.sql: the catalogues, months of receipts and issues and the
// balances that carry them from month to month, then refreshes the index
// statistics so that the optimizer sees the loaded tables as they are.
class LargeDataGenerator {
public:
    struct Sizes {
        int materials = 100000;
        int lines = 1000000;
        int months = 24;
        int warehouses = 10;
    };

    // Told what the generator starts doing next.
    using Progress = std::function<void(const QString& step)>;

    LargeDataGenerator(Sizes sizes, Progress progress);

    // Throws std::invalid_argument for sizes the script cannot honour.
    static void checkSizes(const Sizes& sizes);

    // The database must not exist yet.
    void generate(const fb::ConnectParams& params);

private:
    void load(fb::Attachment& attachment);

    Sizes sizes_;
    Progress progress_;
};

} // namespace torvek::bench
