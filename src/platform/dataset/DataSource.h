#pragma once

#include "Dataset.h"

#include <QObject>
#include <QPointer>

namespace torvek::dataset {

// Links a dataset to the controls that show it: the navigator and the
// data-aware edits follow a data source, and the dataset behind it may be
// changed (the navigator follows the pane that had the focus last).
class DataSource : public QObject {
    Q_OBJECT

public:
    explicit DataSource(Dataset* dataset = nullptr, QObject* parent = nullptr);

    Dataset* dataset() const { return dataset_; }
    // Announces the new dataset (or none) with dataChanged(-1) and stateChanged.
    void setDataset(Dataset* dataset);

Q_SIGNALS:
    // As Dataset::dataChanged: -1 for the whole current row.
    void dataChanged(int fieldIndex);
    void stateChanged(torvek::dataset::Dataset::State state);

private:
    QPointer<Dataset> dataset_;
    QMetaObject::Connection dataConnection_;
    QMetaObject::Connection stateConnection_;
};

} // namespace torvek::dataset
