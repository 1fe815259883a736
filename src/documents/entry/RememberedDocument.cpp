/*
 * Carries a document's head values from one line to the next through hidden labels. The
 * constructor fills the captions from the settings file, remember() overwrites them from a row,
 * restore() puts them into another row, and save() writes them back to the file.
 */
#include "RememberedDocument.h"

#include "widgets/DateEdit.h"

#include "platform/dataset/Dataset.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/PropertyStore.h"

#include <QLabel>

namespace torvek::documents {

namespace {

const QString section = QStringLiteral("Main");
const QString captionProperty = QStringLiteral("Caption");

// A null integer becomes "0", which restore() writes back as a value, while a null date becomes
// empty text, which restore() skips.
QString textOf(const dataset::Field& field) {
    switch (field.type()) {
    case fb::ColumnType::Integer:
        return QString::number(field.isNull() ? 0 : field.asInt());
    case fb::ColumnType::Date:
    case fb::ColumnType::DateTime:
        return field.isNull() ? QString()
                              : field.asDateTime().date().toString(widgets::DateEdit::format);
    default:
        return field.asString().trimmed();
    }
}

} // namespace

RememberedDocument::RememberedDocument(QWidget& dialog, settings::IniFile& ini, QList<Value> values)
    : ini_(ini) {
    const settings::PropertyStore store(ini_, section);
    for (const Value& value : values) {
        // The dialog owns the label as its Qt parent, so kept_ holds plain pointers and must not
        // be used after the dialog is gone.
        auto* hidden = new QLabel(&dialog);
        // The object name is also the settings key, so renaming a label loses the value stored
        // under the old name.
        hidden->setObjectName(QString::fromLatin1(value.label));
        hidden->setVisible(false);
        hidden->setTextFormat(Qt::PlainText);
        hidden->setText(store.read(hidden->objectName(), captionProperty));
        kept_.append({hidden, QString::fromLatin1(value.field)});
    }
}

void RememberedDocument::remember(dataset::Dataset& row) {
    for (const Kept& kept : kept_)
        kept.label->setText(textOf(row.fieldByName(kept.field)));
}

void RememberedDocument::restore(dataset::Dataset& row) const {
    for (const Kept& kept : kept_)
        if (!kept.label->text().isEmpty())
            row.setValue(kept.field, kept.label->text());
}

// Captions that were only loaded are written too, so closing without a call of remember() keeps
// the earlier document.
void RememberedDocument::save() const {
    settings::PropertyStore store(ini_, section);
    for (const Kept& kept : kept_)
        store.write(kept.label->objectName(), captionProperty, kept.label->text());
    ini_.save();
}

} // namespace torvek::documents
