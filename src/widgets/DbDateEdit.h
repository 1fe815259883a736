#pragma once

#include "DateEdit.h"
#include "FieldLink.h"

namespace torvek::widgets {

// A date edit bound to a date field: a whole date typed or chosen goes into
// the field, emptying the edit makes the field null, and a date left half
// typed (or one that does not exist, such as 31.02) is refused with the
// field's message when the edit is left.
class DbDateEdit : public DateEdit {
    Q_OBJECT

public:
    explicit DbDateEdit(QWidget* parent = nullptr);

    void setDataSource(dataset::DataSource* source) { link_.setDataSource(source); }
    void setFieldName(const QString& name) { link_.setFieldName(name); }
    FieldLink& link() { return link_; }

private:
    void showField();
    void writeEdited();
    void finished();

    FieldLink link_;
    bool pending_ = false;
};

} // namespace torvek::widgets
