/*
 * Supplies the select text, target table and written columns for each shared dataset. TdmMain's
 * configure hands the select to the dataset and builds the insert, update and delete statements
 * from the table and columns through TableStatements. The written lists leave out IDNUM, which
 * TableStatements adds itself, and the audit columns IDUSER and DATE_M, which RowStamps reads back
 * from the server. The parameter names in the selects must match those that TdmMain sets.
 */
#include "SharedDatasetSql.h"

namespace torvek::data {

namespace {

// Splits a blank-separated list. The compiler joins the literals passed in below, so a piece that
// lacked its trailing blank would fuse two column names into one.
QStringList columns(const char* list) {
    return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The stock documents read their warehouse's rows of the period and part.
QString documentSelect(const char* procedure) {
    // The three documents share these parameters: SelectBases sets the period and part,
    // dsKart_PostDataChange the warehouse. ORDER BY has to stay on a line of its own at the end.
    return QStringLiteral("SELECT *\nFROM %1(:PAR_FROM_PERIOD, :PAR_TO_PERIOD, :PAR_SKLAD, "
                          ":PAR_KOD_PART)\nORDER BY IDNUM")
        .arg(QString::fromLatin1(procedure));
}

// For catalogues whose written columns are just NAIM and one code column.
SharedDatasetSql smallCatalogue(const char* select, const char* table, const char* code) {
    return {QString::fromLatin1(select),
            QString::fromLatin1(table),
            {QStringLiteral("NAIM"), QString::fromLatin1(code)}};
}

} // namespace

SharedDatasetSql SharedDatasetSql::kartMat() {
    // FilterKart_Mat passes a null P_BLS when all accounts are wanted.
    return {QStringLiteral("SELECT *\nFROM GET_KART_MAT(:P_BLS)\nORDER BY IDNUM"),
            QStringLiteral("KART_MAT"),
            columns("KOD_MAT NAIM KOD_EDM BLS NORMA CENA MARKA TSORT PROFIL TSIZE NIMENKL_NUM "
                    "SROK_GODN NUM_PASSPORT NORMA_Z KG VES KOD_COUNTRY")};
}

SharedDatasetSql SharedDatasetSql::kartPost() {
    return {QStringLiteral("SELECT *\nFROM GET_KART_POST(:P_VID_POST, :P_SKLAD)\nORDER BY SKLAD"),
            QStringLiteral("KART_POST"),
            columns("SKLAD NAIM VID_D EMAIL VID_POST DESCRIPTION DOLGNOST")};
}

SharedDatasetSql SharedDatasetSql::ostatky() {
    return {documentSelect("GET_OSTATKY"), QStringLiteral("OSTATKY"),
            columns("SKLAD KOD_MAT BLS CENA KOL_VO PLACE_STELL PLACE_CELL SUMMA OT_PERIOD "
                    "KOD_PART ATTR ATTR_KOL_VO")};
}

SharedDatasetSql SharedDatasetSql::prihod() {
    return {documentSelect("GET_PRIHOD"), QStringLiteral("PRIHOD"),
            columns("NUM_DOK DATE_DOK NUM_DOK_POR POLUCH POST KOD_MAT KOL_VO OT_PERIOD OPER "
                    "STR_COMP KOD_A_UCHET COR_CH NUM_SOPR_DOK NUM_PLAT_DOK KOL_VO_FIKTIV "
                    "STAV_NDS PLACE_STELL PLACE_CELL CENA SUMMA KOD_PART")};
}

SharedDatasetSql SharedDatasetSql::rashod() {
    return {documentSelect("GET_RASHOD"), QStringLiteral("RASHOD"),
            columns("NUM_DOK DATE_DOK NUM_DOK_POR OTPR POLUCH KOD_MAT KOL_VO OPER KOD_A_UCHET "
                    "OT_PERIOD COR_CH KOL_VO_FIKTIV STAV_NDS OTVET CENA SUMMA KOD_PART "
                    "KOD_OBJECTS")};
}

SharedDatasetSql SharedDatasetSql::servInfo() {
    // All rows, in no order: the workstation works with the first.
    return {QStringLiteral("SELECT *\nFROM SERV_INFO"), QStringLiteral("SERV_INFO"),
            columns("STR_PODR_NAIM_ORG NAIM_ORG STR_PODR_ADDR STR_PODR_PHONE STR_PODR_CITY "
                    "STR_PODR_INN BOSS GL_BUH STR_PODR_VID_D VID_D RAS_CHET BANK_RAS_CHET "
                    "DATA_BEG_INV DATA_END_INV OSNOVAN PRNIAD_OSN_SR_V PREDSEDAT_KOM DOL_PRED "
                    "CHLEN1 CHLEN2 CHLEN3 CHLEN4 DOL1 DOL2 DOL3 DOL4 NUM_PRIKAZ DATE_PRIKAZ "
                    "MESTO ARENDODAT NAHOD")};
}

SharedDatasetSql SharedDatasetSql::kartEdm() {
    return smallCatalogue("SELECT IDNUM, NAIM, KOD, DATE_M, IDUSER\nFROM KART_EDM\nORDER BY IDNUM",
                          "KART_EDM", "KOD");
}

SharedDatasetSql SharedDatasetSql::kartGroup() {
    // This table's code column is NRG, not KOD.
    return smallCatalogue(
        "SELECT NAIM, NRG, DATE_M, IDUSER, IDNUM\nFROM KART_GROUP\nORDER BY IDNUM", "KART_GROUP",
        "NRG");
}

SharedDatasetSql SharedDatasetSql::kartVidPost() {
    return smallCatalogue(
        "SELECT IDNUM, NAIM, KOD, DATE_M, IDUSER\nFROM KART_VID_POST\nORDER BY IDNUM",
        "KART_VID_POST", "KOD");
}

SharedDatasetSql SharedDatasetSql::kartPart() {
    // The empty table name makes configure skip the write statements, so the dataset stays read
    // only.
    return {QStringLiteral("SELECT *\nFROM KART_PART\nORDER BY IDNUM"), QString(), {}};
}

SharedDatasetSql SharedDatasetSql::kartObjects() {
    return smallCatalogue("SELECT *\nFROM KART_OBJECTS\nORDER BY IDNUM", "KART_OBJECTS", "KOD");
}

SharedDatasetSql SharedDatasetSql::kartCountry() {
    // Ordered by code, unlike the other small catalogues, which go by IDNUM.
    return smallCatalogue("SELECT *\nFROM KART_COUNTRY\nORDER BY KOD", "KART_COUNTRY", "KOD");
}

} // namespace torvek::data
