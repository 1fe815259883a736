#pragma once

#include "platform/fb/Statement.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>

namespace torvek::dataset {

class Dataset;

// Serves a dataset to a grid: one column per chosen field, in the chosen
// order and with its title (all fields under their names when none are
// chosen). Follows the dataset's notifications and its cursor: the current
// row answers true to CurrentRowRole, and setCurrentRow moves the dataset.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Column {
        QString field;
        QString title;
    };
    enum Role { CurrentRowRole = Qt::UserRole + 1 };

    explicit DatasetModel(Dataset& dataset, QObject* parent = nullptr);

    void setColumns(const QList<Column>& columns);
    // The field shown in a column (for re-sorting by a title click); empty
    // for a column outside the model.
    QString fieldName(int column) const;
    int currentRow() const;
    // Moves the dataset's cursor (AfterScroll fires); false when the dataset
    // refused to leave the row being typed.
    bool setCurrentRow(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    void currentRowChanged(int row);

private:
    // A column as matched with the dataset's field at the last reset.
    struct Shown {
        QString title;
        QString field;
        int fieldIndex = -1;
        fb::ColumnType type = fb::ColumnType::Other;
    };

    void reset();
    void followCurrentRow(int row);
    void rowChangedInDataset(int row);

    Dataset& dataset_;
    QList<Column> chosen_;
    QList<Shown> shown_;
    int rows_ = 0;
    int currentRow_ = -1;
};

} // namespace torvek::dataset
