#pragma once

#include <QIdentityProxyModel>

namespace torvek::widgets {

// The details columns of a file dialog as a Russian desktop writes them:
// sizes in "байт", "КБ", "МБ", "ГБ" with the system's decimal separator,
// dates as "dd.MM.yyyy hh:mm". Qt formats both by the system's locale,
// which under C names the months in English and the units as "KiB".
class FileDetailsInRussian : public QIdentityProxyModel {
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static QString size(qint64 bytes);
};

} // namespace torvek::widgets
