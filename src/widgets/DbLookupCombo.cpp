/*
 * Keeps a combo box in step with two datasets at once. Signals of the lookup rebuild the items
 * through fillItems, signals of link_ select the item for the edited field through showField, and
 * a user's pick runs through choose, which moves the lookup and writes the key back. Items are
 * added in row order, so an item's index is also its row number in the lookup.
 */
#include "DbLookupCombo.h"

#include "DefaultErrorBox.h"

#include "platform/dataset/Dataset.h"
#include "platform/dataset/Field.h"

#include <QSignalBlocker>

namespace torvek::widgets {

DbLookupCombo::DbLookupCombo(QWidget* parent) : QComboBox(parent), link_(this) {
    setMaxVisibleItems(visibleRows);
    // Styles that drop the list down as a menu (Fusion) show every row and
    // ignore the count; the list form keeps to it.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    connect(&link_, &FieldLink::fieldChanged, this, &DbLookupCombo::showField);
    connect(&link_, &FieldLink::stateChanged, this, [this] { setEnabled(link_.canModify()); });
    connect(this, &QComboBox::activated, this, &DbLookupCombo::choose);
    setEnabled(false);
}

void DbLookupCombo::setLookup(dataset::Dataset* lookup, const QString& keyField,
                              const QString& listField) {
    for (const auto& connection : std::as_const(lookupConnections_))
        disconnect(connection);
    lookupConnections_.clear();
    lookup_ = lookup;
    keyField_ = keyField;
    listField_ = listField;
    if (lookup) {
        using dataset::Dataset;
        lookupConnections_ << connect(lookup, &Dataset::rowsReset, this, &DbLookupCombo::fillItems)
                           << connect(lookup, &Dataset::rowInserted, this,
                                      &DbLookupCombo::fillItems)
                           << connect(lookup, &Dataset::rowRemoved, this, &DbLookupCombo::fillItems)
                           << connect(lookup, &Dataset::rowChanged, this,
                                      &DbLookupCombo::fillItems);
    }
    fillItems();
}

void DbLookupCombo::fillItems() {
    // Clearing and refilling shifts the current index on the way; blocked, these steps don't reach
    // listeners as changes.
    const QSignalBlocker blocker(this);
    clear();
    if (lookup_ && lookup_->isOpen()) {
        const dataset::Field* key = lookup_->findField(keyField_);
        const dataset::Field* list = lookup_->findField(listField_);
        if (key && list)
            for (int row = 0; row < lookup_->recordCount(); ++row)
                addItem(list->displayText(lookup_->rowValue(row, list->index())),
                        lookup_->rowValue(row, key->index()));
    }
    showField();
}

void DbLookupCombo::showField() {
    const dataset::Field* field = link_.field();
    const QVariant value = field ? field->value() : QVariant();
    // Stays -1, an empty box, for a null value or a key the lookup lacks. Keys are compared as
    // text, so an integer 7 matches a 7 of another integer type; with duplicate keys the first row
    // wins.
    int shown = -1;
    if (!value.isNull())
        for (int index = 0; index < count(); ++index)
            if (itemData(index).toString() == value.toString()) {
                shown = index;
                break;
            }
    const QSignalBlocker blocker(this);
    setCurrentIndex(shown);
}

void DbLookupCombo::choose(int index) {
    if (index < 0 || !lookup_)
        return;
    // Copied before the move, so the value written does not depend on what the move does to the
    // items.
    const QVariant key = itemData(index);
    bool moved = false;
    DefaultErrorBox::run([&] { moved = lookup_->moveTo(index); });
    // The key is written only after a successful move. If either fails, showField selects the item
    // of the field's present value again.
    if (moved && link_.write(key))
        Q_EMIT lookupChanged();
    else
        showField();
}

} // namespace torvek::widgets
