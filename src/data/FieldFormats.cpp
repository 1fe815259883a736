/*
 * Sets display formats by field name: 2.5 shows as 2.500 in a quantity column and as 2.50 in a
 * money column, and dates show day first.
 */
#include "FieldFormats.h"

#include "platform/dataset/Dataset.h"

namespace torvek::data {

namespace {

const char* const quantityFields[] = {"KOL_VO", "KOL_VO_FIKTIV", "ATTR_KOL_VO"};
const char* const moneyFields[] = {"CENA", "SUMMA"};
const char* const dateFields[] = {"DATE_DOK",     "OT_PERIOD",    "DATE_M",
                                  "DATA_BEG_INV", "DATA_END_INV", "DATE_PRIKAZ"};

} // namespace

// The lists are applied whole, with no test that the dataset has the field. A new column gets its
// format by adding its name to the right list.
void FieldFormats::apply(dataset::Dataset& dataset) {
    for (const char* field : quantityFields)
        dataset.setDisplayFormat(QString::fromLatin1(field), QStringLiteral("0.000"));
    for (const char* field : moneyFields)
        dataset.setDisplayFormat(QString::fromLatin1(field), QStringLiteral("0.00"));
    for (const char* field : dateFields)
        dataset.setDisplayFormat(QString::fromLatin1(field), QStringLiteral("dd.mm.yyyy"));
}

} // namespace torvek::data
