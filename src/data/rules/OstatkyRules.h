#pragma once

namespace torvek::dataset {
class Dataset;
}

namespace torvek::data {

class RuleContext;

// A balance row before it is stored: the own warehouse, one row per material,
// the stock it would leave, the period and part, the codes and the quantity,
// the balance account and the price.
class OstatkyRules {
public:
    explicit OstatkyRules(const RuleContext& context) : context_(context) {}

    void beforePost(dataset::Dataset& row) const;

private:
    const RuleContext& context_;
};

} // namespace torvek::data
