#pragma once

#include "FieldLink.h"

#include <QLineEdit>

namespace torvek::widgets {

// An edit bound to one field of a data source's dataset. It shows the
// field's text by its display format, and what the user types goes into the
// field as soon as it converts (the dataset goes into edit state first);
// text that never converts is refused with the field's message when the edit
// is left. It is read only while the dataset cannot be changed, and may be
// made a read-only display of its field for good.
class DbEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DbEdit(QWidget* parent = nullptr);

    void setDataSource(dataset::DataSource* source) { link_.setDataSource(source); }
    void setFieldName(const QString& name) { link_.setFieldName(name); }
    FieldLink& link() { return link_; }

    void setDisplayOnly(bool displayOnly);
    bool isDisplayOnly() const { return displayOnly_; }

private:
    void showField();
    void updateReadOnly();
    void typed(const QString& text);
    void finished();

    FieldLink link_;
    bool displayOnly_ = false;
    // Typed text the field did not take yet, such as half a number.
    bool pending_ = false;
};

} // namespace torvek::widgets
