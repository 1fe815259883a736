#pragma once

#include "platform/dataset/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace torvek::dataset {
class Field;
}

namespace torvek::widgets {

// Binds a data-aware control to one field of the dataset behind a data
// source. It tells the control when to show the field again and writes what
// the user typed or chose, first putting the dataset into edit state as
// typing into a data-aware control does.
class FieldLink : public QObject {
    Q_OBJECT

public:
    // The control the link serves; its label names the field in messages.
    explicit FieldLink(QWidget* control);

    void setDataSource(dataset::DataSource* source);
    dataset::DataSource* dataSource() const { return source_; }
    dataset::Dataset* dataset() const;
    void setFieldName(const QString& name);
    const QString& fieldName() const { return fieldName_; }

    // The field while the dataset is open and has it, else null.
    dataset::Field* field() const;
    // True when the field can take a value now, or after putting the dataset
    // into edit state.
    bool canModify() const;
    // True when the field's conversion takes the value ("1,5" for a number,
    // "05.03.2001" for a date, empty text for null).
    bool accepts(const QVariant& value) const;
    // Writes the value into the current row. A value the field does not take
    // is shown in an error box that names the field by the control's caption;
    // false then, and when the dataset refused to be edited.
    bool write(const QVariant& value);
    // The control's caption (ControlCaption), or the field's name without one.
    QString caption() const;

Q_SIGNALS:
    // The value to show may have changed: another row, the dataset opened or
    // closed, or the field set by someone other than this link.
    void fieldChanged();
    // Whether the field can be changed may have changed.
    void stateChanged();

private:
    void sourceDataChanged(int fieldIndex);

    QPointer<QWidget> control_;
    QPointer<dataset::DataSource> source_;
    QString fieldName_;
    QMetaObject::Connection dataConnection_;
    QMetaObject::Connection stateConnection_;
    bool writing_ = false;
};

} // namespace torvek::widgets
