#pragma once

#include <QObject>

namespace torvek::reports::words {
Q_NAMESPACE

// Grammatical gender of the counted noun: masculine, feminine, neuter.
enum enumSex { wsMan, wsWoman, wsNone };
Q_ENUM_NS(enumSex)

// Grammatical case: nominative, genitive, accusative, dative, instrumental,
// prepositional.
enum enumPad { wpI, wpR, wpV, wpD, wpT, wpP };
Q_ENUM_NS(enumPad)

} // namespace torvek::reports::words
