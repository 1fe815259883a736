#pragma once

#include <QString>

namespace torvek::fb {
class Transaction;
}

namespace torvek::reports {

// The organisation record the documents print: its structural unit and kind
// of activity, the head and the chief accountant.
struct OrganisationDetails {
    QString unitName;
    QString organisationName;
    QString unitActivity;
    QString boss;
    QString chiefAccountant;

    // The one record of SERV_INFO; empty values when there is none.
    static OrganisationDetails read(fb::Transaction& transaction);
};

} // namespace torvek::reports
