/*
 * Relays the signals of one dataset at a time. setDataset drops the two stored connections before
 * making new ones, so a replaced dataset is no longer heard, then announces the change even when
 * the new dataset is null.
 */
#include "DataSource.h"

namespace torvek::dataset {

DataSource::DataSource(Dataset* dataset, QObject* parent) : QObject(parent) {
    setDataset(dataset);
}

void DataSource::setDataset(Dataset* dataset) {
    disconnect(dataConnection_);
    disconnect(stateConnection_);
    dataset_ = dataset;
    if (dataset) {
        dataConnection_ = connect(dataset, &Dataset::dataChanged, this, &DataSource::dataChanged);
        stateConnection_ =
            connect(dataset, &Dataset::stateChanged, this, &DataSource::stateChanged);
    }
    Q_EMIT dataChanged(-1);
    Q_EMIT stateChanged(dataset ? dataset->state() : Dataset::State::Inactive);
}

} // namespace torvek::dataset
