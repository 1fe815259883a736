/*
 * Adapts a live dataset to Qt's item model contract so that views can draw it. The row count and
 * current row are cached as the views were last told them, and change either inside a begin/end
 * pair or in answer to a dataset signal, while cell values are read from the dataset on request.
 * Columns are matched with fields again at each reset. A cursor move asked of the model goes to
 * the dataset first and comes back as a signal, which refreshes the two rows involved.
 */
#include "DatasetModel.h"

#include "Dataset.h"
#include "DisplayFormat.h"

namespace torvek::dataset {

DatasetModel::DatasetModel(Dataset& dataset, QObject* parent)
    : QAbstractTableModel(parent), dataset_(dataset) {
    connect(&dataset_, &Dataset::rowsReset, this, &DatasetModel::reset);
    connect(&dataset_, &Dataset::rowAboutToBeInserted, this,
            [this](int row) { beginInsertRows(QModelIndex(), row, row); });
    connect(&dataset_, &Dataset::rowInserted, this, [this](int) {
        // rowCount() must give the old count when beginInsertRows runs and the new one when
        // endInsertRows tells the views, so the counter changes between the two. Removal below
        // mirrors this.
        ++rows_;
        endInsertRows();
    });
    connect(&dataset_, &Dataset::rowAboutToBeRemoved, this,
            [this](int row) { beginRemoveRows(QModelIndex(), row, row); });
    connect(&dataset_, &Dataset::rowRemoved, this, [this](int) {
        --rows_;
        endRemoveRows();
    });
    connect(&dataset_, &Dataset::rowChanged, this, &DatasetModel::rowChangedInDataset);
    connect(&dataset_, &Dataset::currentRowChanged, this, &DatasetModel::followCurrentRow);
    reset();
}

void DatasetModel::setColumns(const QList<Column>& columns) {
    chosen_ = columns;
    reset();
}

void DatasetModel::reset() {
    beginResetModel();
    shown_.clear();
    // Columns are matched with the fields only once the dataset has met the server.
    const bool prepared = dataset_.isOpen();
    // A column without a matching field stays in the model with index -1: its header shows and its
    // cells are empty. With nothing chosen and the dataset not open, the model has no columns.
    const auto show = [&](const QString& title, const QString& name) {
        const Field* field = prepared ? dataset_.findField(name) : nullptr;
        shown_.append({title.isEmpty() ? name : title, field ? field->name() : name,
                       field ? field->index() : -1, field ? field->type() : fb::ColumnType::Other});
    };
    if (chosen_.isEmpty() && prepared)
        for (const QString& name : dataset_.fieldNames())
            show(name, name);
    for (const Column& column : chosen_)
        show(column.title, column.field);
    rows_ = dataset_.recordCount();
    currentRow_ = dataset_.recNo();
    endResetModel();
}

QString DatasetModel::fieldName(int column) const {
    if (column < 0 || column >= shown_.size())
        return QString();
    return shown_[column].field;
}

int DatasetModel::currentRow() const {
    return currentRow_;
}

bool DatasetModel::setCurrentRow(int row) {
    // currentRow_ is left alone here; it changes when the dataset reports the move to
    // followCurrentRow.
    return dataset_.moveTo(row);
}

void DatasetModel::followCurrentRow(int row) {
    const int previous = std::exchange(currentRow_, row);
    if (previous == row)
        return;
    const int lastColumn = static_cast<int>(shown_.size()) - 1;
    // A move from row 2 to row 5 refreshes both, since each gives a new answer to CurrentRowRole.
    // currentRow_ already holds the new row, so views that read back at once see it. A row of -1
    // or past the end is skipped, but currentRowChanged is still emitted.
    for (const int changed : {previous, row})
        if (changed >= 0 && changed < rows_ && lastColumn >= 0)
            Q_EMIT dataChanged(index(changed, 0), index(changed, lastColumn), {CurrentRowRole});
    Q_EMIT currentRowChanged(row);
}

void DatasetModel::rowChangedInDataset(int row) {
    if (row >= 0 && row < rows_ && !shown_.isEmpty())
        Q_EMIT dataChanged(index(row, 0), index(row, static_cast<int>(shown_.size()) - 1));
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    if (role == CurrentRowRole)
        return index.row() == currentRow_;
    const Shown& column = shown_[index.column()];
    // Tested after CurrentRowRole, so that the current row is marked across unmatched columns too.
    if (column.fieldIndex < 0)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return DisplayFormat::apply(dataset_.rowValue(index.row(), column.fieldIndex), column.type,
                                    dataset_.displayFormat(column.field));
    case Qt::EditRole:
        return dataset_.rowValue(index.row(), column.fieldIndex);
    case Qt::TextAlignmentRole:
        return static_cast<int>(
            (Field::isNumericType(column.type) ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < shown_.size())
        return shown_[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace torvek::dataset
