#pragma once

namespace torvek::dataset {
class Dataset;
}

namespace torvek::data {

class RuleContext;

// A receipt line before it is stored: the own warehouse, the stock it would
// leave, the period and part, the document's fields, the price and the names.
class PrihodRules {
public:
    explicit PrihodRules(const RuleContext& context) : context_(context) {}

    void beforePost(dataset::Dataset& row) const;

private:
    const RuleContext& context_;
};

} // namespace torvek::data
