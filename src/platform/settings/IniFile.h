#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace torvek::settings {

// The workstation's INI settings file, read and written by hand rather than
// through QSettings so that a load/save cycle keeps the file as people wrote
// it: UTF-8 text, sections and keys in their order, unknown sections, keys and
// comments untouched. Section and key names compare case-insensitively, as
// Windows INI files do, and keep the spelling they were first written with.
// A value is the whole text after the first "=", without quoting or escaping.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return path_; }

    // Replaces the content with the file's. False when the file does not
    // exist (the first run); throws std::runtime_error when it cannot be read.
    bool load();

    // Writes the file atomically, creating its folder when needed; throws
    // std::runtime_error naming the file and the system's reason on failure.
    void save() const;

    QString value(const QString& section, const QString& key,
                  const QString& defaultValue = {}) const;
    // The default also stands in for a value that is not a decimal number.
    int intValue(const QString& section, const QString& key, int defaultValue = 0) const;
    bool contains(const QString& section, const QString& key) const;
    QStringList keys(const QString& section) const;

    // Throws std::invalid_argument for a value holding a line break, which the
    // file could not carry, and for section or key names the file would misread.
    void setValue(const QString& section, const QString& key, const QString& value);
    void remove(const QString& section, const QString& key);

private:
    struct Line {
        QString text; // the line as read; empty for a new or changed key
        QString key;  // empty for comments, blank and unreadable lines
        QString value;
    };
    struct Section {
        QString name;
        QString header; // the header line as read; empty for a new section
        QList<Line> lines;
    };

    void parse(const QString& text);
    qsizetype sectionIndex(const QString& name) const;
    static qsizetype lineIndex(const Section& section, const QString& key);

    QString path_;
    QList<Line> preamble_; // what comes before the first header
    QList<Section> sections_;
    QString lineEnd_ = QStringLiteral("\n");
};

} // namespace torvek::settings
