/*
 * Writes the remaining rows of a select to a text file, one line per row with tabs between the
 * columns and no heading line. The statement must be ready to fetch, and its rows are used up
 * afterwards.
 */
#include "exchange/receive/ScriptResultFile.h"

#include "platform/fb/Statement.h"
#include "platform/fb/TextCodec.h"

#include <QDateTime>
#include <QFile>

#include <stdexcept>

namespace torvek::exchange {

QString ScriptResultFile::valueText(const QVariant& value) {
    if (value.isNull())
        return QString();
    QString text;
    switch (value.typeId()) {
    case QMetaType::Double:
        // Fifteen significant digits hide binary rounding: the sum of 0.1 and 0.2 is written as
        // 0.3.
        text = QString::number(value.toDouble(), 'g', 15);
        break;
    case QMetaType::QDateTime:
        text = value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        break;
    case QMetaType::QDate:
        text = value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        break;
    case QMetaType::QTime:
        text = value.toTime().toString(QStringLiteral("HH:mm:ss"));
        break;
    default:
        text = value.toString();
    }
    // Tabs and line breaks inside a value would shift the columns or split the row, so they are
    // taken out.
    return text.remove(u'\t').remove(u'\r').remove(u'\n');
}

void ScriptResultFile::write(fb::Statement& select, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("Не удаётся записать %1: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    while (select.fetch()) {
        QString line;
        for (int column = 0; column < select.columnCount(); ++column) {
            // The tab depends on the column number and not on the text, so a null keeps its place:
            // "a", null and 5 give "a", two tabs and "5".
            if (column > 0)
                line += u'\t';
            line += valueText(select.value(column));
        }
        file.write(fb::TextCodec::encodeOrThrow(line) + "\r\n");
    }
    if (!file.flush())
        throw std::runtime_error(QStringLiteral("Не удаётся записать %1: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
}

} // namespace torvek::exchange
