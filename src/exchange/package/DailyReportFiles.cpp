/*
 * Describes the daily report's files as data, so that export, packing, import and clean-up run
 * from the same entries instead of code per file. Each entry ties a file to the procedure that
 * fills it and the table that takes it. The two order functions list the same entries and differ
 * only in the last two places.
 */
#include "DailyReportFiles.h"

#include <QDir>
#include <QFile>

namespace torvek::exchange {

namespace {

// Entries are filled by position, so the strings must keep the order of the struct's fields. The
// column list must also follow the order of the export procedure's output, because the file
// carries no column names and the loader matches by position alone. This list has 11 names, so
// columnCount() finds 10 commas and returns 11.
const DailyReportFile ostatky{
    QStringLiteral("ostatky.dbf"),
    QStringLiteral("GET_MAIL_OSTATKY"),
    QStringLiteral("база остатков"),
    QStringLiteral("база остатков"),
    QStringLiteral("OSTATKY"),
    QStringLiteral("SKLAD, KOD_MAT, BLS, CENA, KOL_VO, PLACE_STELL, PLACE_CELL, OT_PERIOD, "
                   "DATE_M, IDUSER, SUMMA"),
    QStringLiteral("DEL_ALL_OSTATKY"),
    {}};

const DailyReportFile prihod{
    QStringLiteral("prihod.dbf"),
    QStringLiteral("GET_MAIL_PRIHOD"),
    QStringLiteral("база прихода"),
    QStringLiteral("база прихода"),
    QStringLiteral("PRIHOD"),
    QStringLiteral("NUM_DOK, DATE_DOK, NUM_DOK_POR, POLUCH, POST, KOD_MAT, KOL_VO, DATE_M, "
                   "OT_PERIOD, IDUSER, OPER, STR_COMP, KOD_A_UCHET, COR_CH, NUM_SOPR_DOK, "
                   "NUM_PLAT_DOK, KOL_VO_FIKTIV, STAV_NDS, PLACE_STELL, PLACE_CELL"),
    QStringLiteral("DEL_ALL_PRIHOD"),
    {}};

const DailyReportFile rashod{
    QStringLiteral("rashod.dbf"),
    QStringLiteral("GET_MAIL_RASHOD"),
    QStringLiteral("база расхода"),
    QStringLiteral("база расхода"),
    QStringLiteral("RASHOD"),
    QStringLiteral("NUM_DOK, DATE_DOK, NUM_DOK_POR, OTPR, POLUCH, KOD_MAT, KOL_VO, OPER, "
                   "KOD_A_UCHET, DATE_M, OT_PERIOD, IDUSER, COR_CH, KOL_VO_FIKTIV, STAV_NDS, "
                   "OTVET"),
    QStringLiteral("DEL_ALL_RASHOD"),
    {}};

// Catalogue entries leave the delete procedure empty and name a merge procedure instead. The
// import takes an empty delete procedure as the sign to empty the table itself and to bind no part
// number, so filling that field changes how the whole file is loaded.
const DailyReportFile kartMat{
    QStringLiteral("kart_mat.dbf"),
    QStringLiteral("GET_MAIL_KART_MAT"),
    QStringLiteral("база материалов"),
    QStringLiteral("база материалов"),
    QStringLiteral("KART_MAT_IMP"),
    QStringLiteral("KOD_MAT, NAIM, KOD_EDM, BLS, NORMA, CENA, MARKA, TSORT, PROFIL, TSIZE, "
                   "NIMENKL_NUM, SROK_GODN, DATE_M, IDUSER, NUM_PASSPORT, NORMA_Z, KG, VES"),
    {},
    QStringLiteral("SET_MAIL_KART_MAT")};

// The only entry whose two wait window lines differ between export and import.
const DailyReportFile kartPost{QStringLiteral("kartpost.dbf"),
                               QStringLiteral("GET_MAIL_KART_POST"),
                               QStringLiteral("база поставщиков"),
                               QStringLiteral("база получ. / пост."),
                               QStringLiteral("KART_POST_IMP"),
                               QStringLiteral("SKLAD, NAIM, VID_D, DATE_M, IDUSER"),
                               {},
                               QStringLiteral("SET_MAIL_KART_POST")};

const DailyReportFile kartEdm{QStringLiteral("kart_edm.dbf"),
                              QStringLiteral("GET_MAIL_KART_EDM"),
                              QStringLiteral("база единиц изм."),
                              QStringLiteral("база единиц изм."),
                              QStringLiteral("KART_EDM_IMP"),
                              QStringLiteral("NAIM, KOD, DATE_M, IDUSER"),
                              {},
                              QStringLiteral("SET_MAIL_KART_EDM")};

} // namespace

const std::vector<DailyReportFile>& DailyReportFiles::exportOrder() {
    // Built from the constants above on the first call and then shared, so the returned reference
    // stays valid while the program runs.
    static const std::vector<DailyReportFile> files{ostatky, prihod,   rashod,
                                                    kartMat, kartPost, kartEdm};
    return files;
}

const std::vector<DailyReportFile>& DailyReportFiles::importOrder() {
    // Units of measure are loaded and merged before the counterparties here, the reverse of the
    // export order. Both lists must name the same files, since clean-up walks only the export
    // list.
    static const std::vector<DailyReportFile> files{ostatky, prihod,  rashod,
                                                    kartMat, kartEdm, kartPost};
    return files;
}

void DailyReportFiles::DeleteDBFiles(const QString& folder) {
    const QDir dir(folder);
    // The result of remove is ignored, so a missing file does not stop the others from being
    // deleted.
    for (const DailyReportFile& file : exportOrder())
        QFile::remove(dir.filePath(file.fileName));
}

} // namespace torvek::exchange
