#pragma once

#include "FieldLink.h"

#include <QComboBox>
#include <QPointer>

namespace torvek::widgets {

// A drop-down list over a lookup dataset (units, groups, countries): it
// shows one field of the lookup's rows, eight at a time, and writes the
// chosen row's key into a field of the edited dataset. Choosing also moves
// the lookup dataset to that row, so the caller can copy more of it.
class DbLookupCombo : public QComboBox {
    Q_OBJECT

public:
    static constexpr int visibleRows = 8;

    explicit DbLookupCombo(QWidget* parent = nullptr);

    void setDataSource(dataset::DataSource* source) { link_.setDataSource(source); }
    void setFieldName(const QString& name) { link_.setFieldName(name); }
    void setLookup(dataset::Dataset* lookup, const QString& keyField, const QString& listField);
    FieldLink& link() { return link_; }

Q_SIGNALS:
    // After the user chose a row: the key is written and the lookup is on it.
    void lookupChanged();

private:
    void fillItems();
    void showField();
    void choose(int index);

    FieldLink link_;
    QPointer<dataset::Dataset> lookup_;
    QString keyField_;
    QString listField_;
    QList<QMetaObject::Connection> lookupConnections_;
};

} // namespace torvek::widgets
