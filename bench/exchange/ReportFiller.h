#pragma once

#include <QDate>

namespace torvek::fb {
class Attachment;
}

namespace torvek::bench {

// Fills a sending station's period with `lines` stock lines (a tenth
// balances, half receipts, the rest issues, every text column well filled),
// 1000 materials and 10 warehouses, in one server-side block.
class ReportFiller {
public:
    static void fill(fb::Attachment& attachment, int lines, const QDate& period);
};

} // namespace torvek::bench
