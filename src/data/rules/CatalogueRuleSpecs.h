#pragma once

#include "CatalogueRules.h"

namespace torvek::data {

// The rules of each catalogue: its server procedures, its checks in their
// order and its delete refusal.
class CatalogueRuleSpecs {
public:
    static CatalogueRules::Spec kartMat();
    static CatalogueRules::Spec kartPost();
    static CatalogueRules::Spec kartEdm();
    static CatalogueRules::Spec kartGroup();
    static CatalogueRules::Spec kartVidPost();
    static CatalogueRules::Spec kartObjects();
    static CatalogueRules::Spec kartCountry();
};

} // namespace torvek::data
