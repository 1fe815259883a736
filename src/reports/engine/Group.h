#pragma once

#include "reports/engine/Band.h"

namespace torvek::reports {

// Consecutive rows with one key: a header before them, a footer after them.
// The rows must arrive sorted so that a group's rows are consecutive; a key
// that comes back later starts a new group.
class Group {
public:
    using Key = std::function<QVariant(const Row&)>;

    explicit Group(const QString& keyColumn);
    explicit Group(Key key);

    QVariant key(const Row& row) const { return key_(row); }

    Band& header() { return header_; }
    Band& footer() { return footer_; }
    const Band& header() const { return header_; }
    const Band& footer() const { return footer_; }

    // Start the group on a new page when it does not fit on the rest of the
    // current one but fits on an empty page.
    Group& setKeepTogether(bool on = true);
    bool keepsTogether() const { return keepTogether_; }

private:
    Key key_;
    Band header_;
    Band footer_;
    bool keepTogether_ = false;
};

} // namespace torvek::reports
