#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace torvek::xlsx {

// The parts of a workbook file (a zip archive) held in memory, in their
// order, to be changed and written as a new workbook.
class XlsxPackage {
public:
    // Throws XlsxError naming the file when it is missing or not a zip archive.
    static XlsxPackage read(const QString& path);

    bool contains(const QString& name) const { return find(name) != nullptr; }
    // Empty for a part the package lacks.
    QByteArray part(const QString& name) const;
    void setPart(const QString& name, QByteArray bytes);
    void removePart(const QString& name);

    // Writes the workbook; the file appears whole or not at all.
    void write(const QString& path) const;

private:
    struct Part {
        QString name;
        QByteArray bytes;
    };
    const Part* find(const QString& name) const;

    std::vector<Part> parts_;
};

} // namespace torvek::xlsx
