#pragma once

namespace torvek::dataset {
class Dataset;
}

namespace torvek::data {

class RuleContext;
class RowChecks;
struct StockBalance;

// An issue line: before it is stored, the own warehouse, the stock it takes
// (to the thousandth), the amount, the period and part, the document's fields
// and the names; after it is stored from the issue dialog, the receipt the
// server mirrors for an accountable person; before it is deleted, the
// question and the removal of that receipt.
class RashodRules {
public:
    explicit RashodRules(const RuleContext& context) : context_(context) {}

    void beforePost(dataset::Dataset& row) const;
    // Commits the post as the issue path asks; the caller then reads the
    // audit stamp back.
    void afterPost(dataset::Dataset& row) const;
    void beforeDelete(dataset::Dataset& row) const;

    // The issue of `quantity` fits into `remaining` when it does not exceed
    // it in whole thousandths (ties to even).
    static bool fitsInStock(double quantity, double remaining);

private:
    void checkRow(const RowChecks& checks, const StockBalance& stock) const;
    void setAmount(const RowChecks& checks, const StockBalance& stock) const;

    const RuleContext& context_;
};

} // namespace torvek::data
