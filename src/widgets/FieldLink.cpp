/*
 * Connects one widget to one named field. The field is looked up anew on each use instead of being
 * kept, so no old pointer survives a reopened or replaced dataset. Changes come in through
 * sourceDataChanged and go out as fieldChanged; values from the control go through write, which
 * holds writing_ meanwhile so that the control is not told of its own change.
 */
#include "FieldLink.h"

#include "ControlCaption.h"
#include "DefaultErrorBox.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"
#include "platform/dataset/Error.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldValueError.h"

#include <QScopedValueRollback>

namespace torvek::widgets {

FieldLink::FieldLink(QWidget* control) : control_(control) {}

void FieldLink::setDataSource(dataset::DataSource* source) {
    disconnect(dataConnection_);
    disconnect(stateConnection_);
    source_ = source;
    if (source) {
        dataConnection_ =
            connect(source, &dataset::DataSource::dataChanged, this, &FieldLink::sourceDataChanged);
        stateConnection_ =
            connect(source, &dataset::DataSource::stateChanged, this, &FieldLink::stateChanged);
    }
    // Sent for a null source too, so the control can clear and disable itself.
    Q_EMIT fieldChanged();
    Q_EMIT stateChanged();
}

dataset::Dataset* FieldLink::dataset() const {
    return source_ ? source_->dataset() : nullptr;
}

void FieldLink::setFieldName(const QString& name) {
    fieldName_ = name;
    Q_EMIT fieldChanged();
    Q_EMIT stateChanged();
}

dataset::Field* FieldLink::field() const {
    dataset::Dataset* data = dataset();
    // Fields are looked up only in an open dataset: a closed one may not
    // have met the server yet.
    if (!data || !data->isOpen() || fieldName_.isEmpty())
        return nullptr;
    return data->findField(fieldName_);
}

bool FieldLink::canModify() const {
    const dataset::Dataset* data = dataset();
    // field() is null without a dataset, so data is dereferenced only when it exists.
    return field() && (data->isEditing() || data->canEdit());
}

bool FieldLink::accepts(const QVariant& value) const {
    const dataset::Field* target = field();
    if (!target)
        return false;
    try {
        // The result is dropped; only whether the conversion throws counts.
        target->converted(value);
        return true;
    } catch (const dataset::Error&) {
        return false;
    }
}

bool FieldLink::write(const QVariant& value) {
    dataset::Field* target = field();
    if (!target)
        return false;
    dataset::Dataset& data = *dataset();
    // While this is set, sourceDataChanged ignores changes, including any that edit() causes. The
    // rollback resets it on every way out.
    const QScopedValueRollback writing(writing_, true);
    bool written = false;
    DefaultErrorBox::run([&] {
        if (!data.isEditing() && !data.edit())
            return;
        try {
            target->setValue(value);
            written = true;
        } catch (const dataset::FieldValueError& refused) {
            // Thrown again with the caption in its text; the enclosing run() shows it, and written
            // stays false.
            throw dataset::Error(refused.messageFor(caption()));
        }
    });
    return written;
}

QString FieldLink::caption() const {
    const QString caption = ControlCaption::of(control_);
    return caption.isEmpty() ? fieldName_ : caption;
}

void FieldLink::sourceDataChanged(int fieldIndex) {
    if (writing_)
        return;
    const dataset::Field* shown = field();
    // A negative index counts as a change of any field. With the shown field at index 5, a change
    // of field 3 is passed over.
    if (fieldIndex < 0 || !shown || shown->index() == fieldIndex)
        Q_EMIT fieldChanged();
}

} // namespace torvek::widgets
