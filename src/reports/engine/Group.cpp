/*
 * Reduces both ways of naming a group's key to one function that key() calls.
 */
#include "Group.h"

namespace torvek::reports {

Group::Group(const QString& keyColumn)
    : key_([keyColumn](const Row& row) { return row.value(keyColumn); }) {}

Group::Group(Key key) : key_(std::move(key)) {}

Group& Group::setKeepTogether(bool on) {
    keepTogether_ = on;
    return *this;
}

} // namespace torvek::reports
