/*
 * Lets a connection through only when the database's schema version equals the program's. admit()
 * reads the version and the login's rights, then returns, refuses or goes on to offerUpgrade(),
 * which replaces the caller's attachment after a successful upgrade. A refusal shows its text and
 * throws fb::Error, so a normal return means the versions match.
 */
#include "SchemaGate.h"

#include "SchemaUpgrade.h"
#include "SchemaVersion.h"

#include "data/Messages.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

namespace torvek::data {

namespace {

// SYSDBA, the database's owner or a login with the RDB$ADMIN role may
// change the database's tables.
bool isAdministrator(fb::Transaction& transaction) {
    // One query brings user, role and owner together: the system table RDB$DATABASE belongs to the
    // database's owner. The names are trimmed before comparing, since they can come padded with
    // blanks.
    fb::Statement who(transaction,
                      QStringLiteral("SELECT CURRENT_USER, CURRENT_ROLE, r.RDB$OWNER_NAME "
                                     "FROM RDB$RELATIONS r WHERE r.RDB$RELATION_NAME = "
                                     "'RDB$DATABASE'"));
    who.execute();
    if (!who.fetch())
        return false;
    const QString user = who.asString(0).trimmed();
    return user == QLatin1String("SYSDBA") ||
           who.asString(1).trimmed() == QLatin1String("RDB$ADMIN") ||
           user == who.asString(2).trimmed();
}

QString olderText(int version) {
    return QStringLiteral("База данных сделана прежней версией программы (версия схемы %1), а "
                          "эта программа работает с версией %2.")
        .arg(version)
        .arg(SchemaVersion::current());
}

} // namespace

// Callers count on this not returning; otherwise an empty or newer database would go on to the
// upgrade offer.
void SchemaGate::refuse(const QString& text) {
    messages_.error(text);
    throw fb::Error::client(text);
}

void SchemaGate::admit(fb::Attachment& attachment, const fb::ConnectParams& params) {
    int version = 0;
    bool administrator = false;
    {
        // The block ends the transaction before any question is put to the user and before
        // offerUpgrade() detaches the attachment it runs on.
        fb::Transaction transaction(attachment, {.readOnly = true});
        version = SchemaVersion::read(transaction);
        administrator = isAdministrator(transaction);
    }
    if (version == SchemaVersion::current())
        return;
    // 0 has to be caught here, or it would pass for an old version below. If the program's version
    // were 5, then 5 returns, 0 and 6 are refused, and 3 goes to the offer.
    if (version == 0)
        refuse(QStringLiteral("В базе данных %1 нет таблиц рабочего места.").arg(params.database));
    if (version > SchemaVersion::current())
        refuse(SchemaUpgrade::newerText(version));
    offerUpgrade(attachment, params, version, administrator);
}

void SchemaGate::offerUpgrade(fb::Attachment& attachment, const fb::ConnectParams& params,
                              int version, bool administrator) {
    // Rights come before the question, so a login that cannot upgrade is never asked to.
    if (!administrator)
        refuse(olderText(version) +
               QStringLiteral(" Обновить её может администратор базы данных (командой "
                              "«torvek db upgrade» или из рабочего места): обратитесь к нему."));
    if (!messages_.confirm(olderText(version) +
                           QStringLiteral(" Обновить базу данных сейчас? Строки базы сохранятся; "
                                          "перед обновлением стоит сделать её резервную копию, "
                                          "а другим рабочим местам — отключиться от неё.")))
        refuse(olderText(version) + QStringLiteral(" База данных не обновлена."));
    // The upgrade is given the connection parameters, not this attachment, which is closed first
    // so that it holds nothing in the database meanwhile.
    attachment.detach();
    try {
        SchemaUpgrade::run(params, {});
    } catch (const fb::Error& error) {
        // The attachment stays detached on this path; the refusal's exception keeps the caller
        // from going on with it.
        refuse(QStringLiteral("Обновление базы данных не удалось: %1").arg(error.message()));
    }
    // Assigned through the reference, so the caller continues on a new connection.
    attachment = fb::Attachment::attach(params);
    messages_.information(
        QStringLiteral("База данных обновлена до версии %1.").arg(SchemaVersion::current()));
}

} // namespace torvek::data
