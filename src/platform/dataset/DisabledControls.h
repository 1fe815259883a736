#pragma once

#include "Dataset.h"

namespace torvek::dataset {

// Holds a dataset's notifications back for one scope, also when the scope
// ends with an exception; the dataset then sends one rowsReset.
class DisabledControls {
public:
    explicit DisabledControls(Dataset& dataset) : dataset_(dataset) { dataset_.disableControls(); }
    ~DisabledControls() { dataset_.enableControls(); }
    DisabledControls(const DisabledControls&) = delete;
    DisabledControls& operator=(const DisabledControls&) = delete;

private:
    Dataset& dataset_;
};

} // namespace torvek::dataset
