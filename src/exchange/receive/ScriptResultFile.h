#pragma once

#include <QString>
#include <QVariant>

namespace torvek::fb {
class Statement;
}

namespace torvek::exchange {

// dataset.txt: the rows a script returned, one line each, the columns
// separated by a tab, lines ended by CR LF, no heading, text in WIN1251. A
// value is written as text (a null as nothing) with its tabs and line breaks
// removed, so every line keeps its columns.
class ScriptResultFile {
public:
    static constexpr const char* fileName = "dataset.txt";
    static constexpr const char* archiveName = "dataset.zip";

    // Writes every remaining row of an executed select. Throws fb::Error
    // from the fetch and std::runtime_error when the file cannot be written.
    static void write(fb::Statement& select, const QString& path);
    static QString valueText(const QVariant& value);
};

} // namespace torvek::exchange
