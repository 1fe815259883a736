#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

namespace torvek::xlsx {

// The workbook's shared string table: the template's strings keep their
// indexes (cells that are not filled still point at them) and the filled
// texts are added once each.
class SharedStrings {
public:
    // The part's XML; empty when the workbook has none.
    explicit SharedStrings(const QByteArray& xml);

    int size() const { return static_cast<int>(texts_.size()); }
    // The plain text of an entry (runs of rich text joined).
    QString text(int index) const;
    // The index of a plain entry holding the text, added when there is none.
    int add(const QString& text);
    bool changed() const { return !added_.isEmpty(); }
    // The part with the added entries.
    QByteArray xml() const;

private:
    QByteArray original_;
    std::vector<QString> texts_;
    QHash<QString, int> plain_;
    QByteArray added_;
};

} // namespace torvek::xlsx
