/*
 * Copies one record into a plain struct by column position, inside the caller's transaction.
 */
#include "reports/documents/OrganisationDetails.h"

#include "platform/fb/Statement.h"

namespace torvek::reports {

OrganisationDetails OrganisationDetails::read(fb::Transaction& transaction) {
    // The order by IDNUM makes the choice of the first record repeatable. The indices 0 to 4 below
    // follow this select list, so a column inserted here shifts the ones after it.
    fb::Statement statement(transaction,
                            QStringLiteral("SELECT FIRST 1 STR_PODR_NAIM_ORG, NAIM_ORG, "
                                           "STR_PODR_VID_D, BOSS, GL_BUH FROM SERV_INFO "
                                           "ORDER BY IDNUM"));
    statement.execute();
    OrganisationDetails details;
    if (statement.fetch()) {
        details.unitName = statement.asString(0);
        details.organisationName = statement.asString(1);
        details.unitActivity = statement.isNull(2) ? QString() : statement.asString(2);
        details.boss = statement.asString(3);
        details.chiefAccountant = statement.asString(4);
    }
    statement.close();
    return details;
}

} // namespace torvek::reports
