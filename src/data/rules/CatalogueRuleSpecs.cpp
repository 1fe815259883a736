/*
 * Builds the rule set of each catalogue as data for CatalogueRules: an existence procedure, the
 * code field, a check over the row and that procedure's result, a delete procedure and the message
 * for a refused deletion. The checks read duplicate counts from the result and test the row
 * through RowChecks. Two catalogues of the same shape share one builder; the others spell out
 * their own checks.
 */
#include "CatalogueRuleSpecs.h"

#include "RowChecks.h"

#include "data/ProcRow.h"

namespace torvek::data {

namespace {

// Shared by the lambdas below without capture, because they have static lifetime. They are
// initialised at program start, so the builders should not be called from another file's static
// initialisers.
const QString naim = QStringLiteral("NAIM");
const QString kod = QStringLiteral("KOD");

// The small catalogues refuse a code or a name another row already has.
void uniqueCodeAndName(const RowChecks& checks, const ProcRow& existing) {
    // The existence procedure returns counts, and anything above zero means a clash. Code and name
    // are judged separately, each with its own message.
    if (existing.integer(u"NUM_KOD") > 0)
        checks.refuse(QStringLiteral("Такой код уже есть"));
    if (existing.integer(u"NUM_NAIM") > 0)
        checks.refuse(QStringLiteral("Такое наименование уже есть"));
}

void nameFilled(const RowChecks& checks) {
    checks.filled(naim, QStringLiteral("Наименование не может быть пустым"));
}

// Write-off objects and countries: a three-character code and a name.
CatalogueRules::Spec codeAndName(const char* family, const char* guardMessage) {
    // The family name forms both procedure names: OBJECTS gives CHECK_OBJECTS_EXIST and
    // OBJECTS_BEFORE_DEL. It must therefore match the procedures in the database exactly. The
    // guard message holds Cyrillic text and is decoded as UTF-8, while the family is plain Latin.
    const QString name = QString::fromLatin1(family);
    return {QStringLiteral("CHECK_%1_EXIST").arg(name), kod,
            [](const RowChecks& checks, const ProcRow& existing) {
                uniqueCodeAndName(checks, existing);
                checks.width(kod, 3, QStringLiteral("Код должен быть "));
                nameFilled(checks);
            },
            QStringLiteral("%1_BEFORE_DEL").arg(name), QString::fromUtf8(guardMessage)};
}

} // namespace

// Only the code has to be unique among materials: NUM_NAIM is not consulted, so this check lets
// two materials share a name.
CatalogueRules::Spec CatalogueRuleSpecs::kartMat() {
    const QString code = QStringLiteral("KOD_MAT");
    // The lambda captures the field name by value because the returned Spec outlives this
    // function's local variable.
    return {QStringLiteral("CHECK_MAT_EXIST"), code,
            [code](const RowChecks& checks, const ProcRow& existing) {
                if (existing.integer(u"NUM_KOD") > 0)
                    checks.refuse(QStringLiteral("Код материала ") + checks.text(code) +
                                  QStringLiteral(" уже есть"));
                // The balance account is derived from the first four characters of the code, so
                // code 10020345 gives BLS 1002. Any account entered by hand is overwritten on each
                // check. This has to come before the BLS test below, which would otherwise judge
                // the old value.
                checks.set(QStringLiteral("BLS"), checks.text(code).left(4));
                checks.filled(code, QStringLiteral("Код материала не может быть пустым"));
                checks.filled(QStringLiteral("KG"),
                              QStringLiteral("Код группы не может быть пустым"));
                checks.width(code, 8, QStringLiteral("Код материала должен быть "));
                checks.filled(naim, QStringLiteral("Наименование материала не может быть пустым"));
                checks.filled(QStringLiteral("KOD_EDM"),
                              QStringLiteral("Код единиц измерений не может быть пустым"));
                // Since BLS is cut from the code, it comes out empty when the code is empty.
                checks.filled(QStringLiteral("BLS"),
                              QStringLiteral("Балансовый счет не может быть пустым"));
            },
            QStringLiteral("MAT_BEFORE_DEL"),
            QStringLiteral("Удаляемый материал содержится в остатках, приходе или расходе и не "
                           "может быть удален")};
}

// Warehouses, suppliers and recipients share this table, keyed by SKLAD. As with materials, only a
// repeated code is refused, not a repeated name.
CatalogueRules::Spec CatalogueRuleSpecs::kartPost() {
    const QString code = QStringLiteral("SKLAD");
    return {QStringLiteral("CHECK_POST_EXIST"), code,
            [code](const RowChecks& checks, const ProcRow& existing) {
                if (existing.integer(u"NUM_KOD") > 0)
                    checks.refuse(QStringLiteral("Такой код получателя/поставщика уже есть"));
                // One call covers both faults of the code, with a separate message for an empty
                // value and for a length other than 6.
                checks.code(code, 6,
                            QStringLiteral("Код получателя/поставщика не может быть пустым"),
                            QStringLiteral("Код получателя/поставщика должен быть "));
                checks.filled(naim, QStringLiteral(
                                        "Наименование получателя/поставщика не может быть пустым"));
                checks.filled(QStringLiteral("VID_POST"),
                              QStringLiteral("Вид получателя/поставщика не может быть пустым"));
            },
            QStringLiteral("POST_BEFORE_DEL"),
            QStringLiteral("Удаляемый получатель / поставщик содержится в остатках, приходе или "
                           "расходе и не может быть удален")};
}

// Unlike the write-off objects and countries, this one tests the name before the width of the
// code, so it does not use codeAndName.
CatalogueRules::Spec CatalogueRuleSpecs::kartEdm() {
    return {QStringLiteral("CHECK_EDM_EXIST"), kod,
            [](const RowChecks& checks, const ProcRow& existing) {
                uniqueCodeAndName(checks, existing);
                nameFilled(checks);
                checks.width(kod, 3, QStringLiteral("Код единиц измерения должен быть "));
            },
            QStringLiteral("EDM_BEFORE_DEL"),
            QStringLiteral("Удаляемый код единиц измерения содержится в картотеке материалов и "
                           "не может быть удален")};
}

// The key field is NRG, yet the shared uniqueness check still applies, because it reads the
// procedure's NUM_KOD count and not the row's field.
CatalogueRules::Spec CatalogueRuleSpecs::kartGroup() {
    const QString code = QStringLiteral("NRG");
    return {QStringLiteral("CHECK_GROUP_EXIST"), code,
            [code](const RowChecks& checks, const ProcRow& existing) {
                uniqueCodeAndName(checks, existing);
                nameFilled(checks);
                checks.filled(code, QStringLiteral("Код группы не может быть пустым"));
            },
            QStringLiteral("GROUP_BEFORE_DEL"),
            QStringLiteral("Удаляемый код группы содержится в картотеке материалов и не может "
                           "быть удален")};
}

// The code must be present but its length is left open, as for groups.
CatalogueRules::Spec CatalogueRuleSpecs::kartVidPost() {
    return {QStringLiteral("CHECK_VID_POST_EXIST"), kod,
            [](const RowChecks& checks, const ProcRow& existing) {
                uniqueCodeAndName(checks, existing);
                nameFilled(checks);
                checks.filled(
                    kod, QStringLiteral("Код вида получателя/поставщика не может быть пустым"));
            },
            QStringLiteral("VID_POST_BEFORE_DEL"),
            QStringLiteral("Удаляемый вид поставщика содержится в картотеке "
                           "получателей/поставщиков и не может быть удален")};
}

// The guard message speaks of issues, since those rows are what refer to an object code.
CatalogueRules::Spec CatalogueRuleSpecs::kartObjects() {
    return codeAndName("OBJECTS",
                       "Удаляемый код объекта используется в расходе и не может быть удален");
}

CatalogueRules::Spec CatalogueRuleSpecs::kartCountry() {
    return codeAndName("COUNTRY", "Удаляемый код страны происхождения используется в "
                                  "номенклатуре материалов и не может быть удален");
}

} // namespace torvek::data
