#include "TdmMain.h"

#include "MainView.h"
#include "Messages.h"
#include "Session.h"

#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"

namespace torvek::data {

TdmMain*& dmMain() {
    static TdmMain* instance = nullptr;
    return instance;
}

TdmMain::TdmMain(Messages& messages, QObject* parent) : QObject(parent), messages_(messages) {}

TdmMain::~TdmMain() {
    Disconnect();
}

void TdmMain::Connect(const fb::ConnectParams& params) {
    Disconnect();
    Database = fb::Attachment::attach(params);
    Trans = std::make_unique<fb::Transaction>(Database);
    Trans->start();
}

void TdmMain::Disconnect() {
    Trans.reset();
    if (Database.isAttached()) {
        try {
            Database.detach();
        } catch (const fb::Error&) {
            // A broken connection is gone either way.
        }
    }
}

void TdmMain::setStatus(int panel, const QString& text) {
    if (view_)
        view_->setStatusText(panel, text);
}

QVariantMap TdmMain::firstRow(const QString& sql, const QVariantList& params) {
    fb::Statement statement(*Trans, sql);
    for (qsizetype i = 0; i < params.size(); ++i)
        statement.setValue(static_cast<int>(i), params[i]);
    statement.execute();
    QVariantMap row;
    if (statement.fetch())
        for (int i = 0; i < statement.columnCount(); ++i)
            row.insert(statement.columnName(i), statement.value(i));
    statement.close();
    return row;
}

void TdmMain::commitRetaining() {
    Trans->commitRetaining();
}

void TdmMain::SelectBases(const QDate& start, const QDate& end) {
    const Session& session = Session::current();
    const QString dateFormat = QStringLiteral("dd.MM.yyyy");
    setStatus(MainView::PeriodPanel, QStringLiteral("Отч.период:") + start.toString(dateFormat) +
                                         QLatin1Char('-') + end.toString(dateFormat));

    const QVariantMap part = firstRow(
        QStringLiteral("SELECT NAIM_PART FROM KART_PART WHERE KOD_PART = ?"), {session.partCode});
    setStatus(MainView::PartPanel,
              part.isEmpty()
                  ? QStringLiteral("Часть: ???")
                  : QStringLiteral("Часть: ") + part.value(QStringLiteral("NAIM_PART")).toString());
    dsKart_PostDataChange();
}

void TdmMain::dsKart_PostDataChange() {
    const auto count = [this](const QString& sql) {
        return firstRow(sql).value(QStringLiteral("COUNT")).toLongLong();
    };
    const qint64 warehouses = count(QStringLiteral("SELECT COUNT(*) FROM KART_POST"));
    const qint64 materials = count(QStringLiteral("SELECT COUNT(*) FROM KART_MAT"));
    setStatus(MainView::CountsPanel,
              QStringLiteral("складов:%1, материалов:%2").arg(warehouses).arg(materials));
}

} // namespace torvek::data
