/*
 * Replaces the display text of the size and date columns of a QFileSystemModel; other roles,
 * columns and source models pass through the proxy unchanged.
 */
#include "FileDetailsInRussian.h"

#include "platform/os/SystemNumbers.h"

#include <QFileSystemModel>

namespace torvek::widgets {

namespace {

// The columns of QFileSystemModel.
constexpr int sizeColumn = 1;
constexpr int dateColumn = 3;

} // namespace

QString FileDetailsInRussian::size(qint64 bytes) {
    const char16_t* units[] = {u"КБ", u"МБ", u"ГБ", u"ТБ"};
    if (bytes < 1024)
        return QStringLiteral("%1 байт").arg(bytes);
    double value = double(bytes) / 1024;
    // Divides until the value is below 1024 or the last unit is reached. 1536 bytes become 1.5,
    // shown with one decimal and the locale's separator; 10240 become 10, shown without decimals.
    int unit = 0;
    for (; value >= 1024 && unit < 3; ++unit)
        value /= 1024;
    QLocale numbers = os::SystemNumbers::locale();
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    return numbers.toString(value, 'f', value < 10 ? 1 : 0) + QLatin1Char(' ') +
           QString::fromUtf16(units[unit]);
}

QVariant FileDetailsInRussian::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files ||
        (index.column() != sizeColumn && index.column() != dateColumn))
        return QIdentityProxyModel::data(index, role);
    // The file model understands only its own indexes, not the proxy's.
    const QModelIndex file = mapToSource(index);
    if (index.column() == dateColumn)
        return files->lastModified(file).toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    return files->isDir(file) ? QString() : size(files->size(file));
}

} // namespace torvek::widgets
