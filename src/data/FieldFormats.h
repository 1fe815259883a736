#pragma once

namespace torvek::dataset {
class Dataset;
}

namespace torvek::data {

// How every dataset of the workstation shows its fields, wherever they are
// selected: quantities with three decimals ("0.000"), prices and amounts
// with two ("0.00"), dates as "dd.mm.yyyy".
class FieldFormats {
public:
    static void apply(dataset::Dataset& dataset);
};

} // namespace torvek::data
