/*
 * Fills a database with generated stock data by sending one EXECUTE BLOCK with the line count and
 * the period, then committing. The loops run inside the server, so no row crosses the connection,
 * and the same arguments give the same rows.
 */
#include "ReportFiller.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

namespace torvek::bench {

namespace {

const char* fillBlock = R"(
EXECUTE BLOCK (LINES INTEGER = ?, PERIOD DATE = ?) AS
  DECLARE I INTEGER = 0;
  DECLARE MAT CHAR(8);
  DECLARE SKLAD CHAR(6);
  DECLARE OTHER CHAR(6);
BEGIN
  WHILE (I < 1000) DO
  BEGIN
    INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_EDM, BLS, NORMA, CENA, MARKA, TSORT, PROFIL, TSIZE,
                          NIMENKL_NUM, SROK_GODN, NUM_PASSPORT, NORMA_Z, KG, VES)
      VALUES ('1001' || LPAD(:I, 4, '0'), 'Материал номер ' || :I, '796', '1001', 1, 10.5,
              'Марка Ст3', 'Первый', 'Круг', '10x20', :I, 12, 'П-' || :I, 5, '999', 0.25);
    I = I + 1;
  END
  I = 0;
  WHILE (I < 10) DO
  BEGIN
    INSERT INTO KART_POST (SKLAD, NAIM, VID_D, VID_POST)
      VALUES (LPAD(:I, 6, '0'), 'Склад номер ' || :I, 1, '001');
    I = I + 1;
  END
  I = 0;
  WHILE (I < LINES) DO
  BEGIN
    MAT = '1001' || LPAD(MOD(:I, 1000), 4, '0');
    SKLAD = LPAD(MOD(:I, 10), 6, '0');
    OTHER = LPAD(MOD(:I + 1, 10), 6, '0');
    IF (MOD(I, 10) = 0) THEN
      INSERT INTO OSTATKY (SKLAD, KOD_MAT, BLS, CENA, KOL_VO, PLACE_STELL, PLACE_CELL, SUMMA,
                           OT_PERIOD, KOD_PART)
        VALUES (:SKLAD, :MAT, '1001', 10.5, 2, 'Стеллаж ' || :I, 'Ячейка ' || :I, 21,
                :PERIOD, 0);
    ELSE IF (MOD(I, 2) = 1) THEN
      INSERT INTO PRIHOD (NUM_DOK, DATE_DOK, NUM_DOK_POR, POLUCH, POST, KOD_MAT, KOL_VO,
                          OT_PERIOD, OPER, STR_COMP, KOD_A_UCHET, COR_CH, NUM_SOPR_DOK,
                          NUM_PLAT_DOK, KOL_VO_FIKTIV, STAV_NDS, PLACE_STELL, PLACE_CELL, CENA,
                          SUMMA, KOD_PART)
        VALUES ('П-' || CAST((:I - MOD(:I, 20)) / 20 AS INTEGER), :PERIOD + MOD(:I, 28), MOD(:I, 20), :SKLAD, :OTHER, :MAT,
                3.5, :PERIOD, 1, 'Страховая компания Надёжная', 2, 60, 'ТТН ' || :I,
                'ПП ' || :I, 3.5, 20, 'Стеллаж ' || :I, 'Ячейка ' || :I, 10.5, 36.75, 0);
    ELSE
      INSERT INTO RASHOD (NUM_DOK, DATE_DOK, NUM_DOK_POR, OTPR, POLUCH, KOD_MAT, KOL_VO, OPER,
                          KOD_A_UCHET, OT_PERIOD, COR_CH, KOL_VO_FIKTIV, STAV_NDS, OTVET, CENA,
                          SUMMA, KOD_PART)
        VALUES ('Р-' || CAST((:I - MOD(:I, 20)) / 20 AS INTEGER), :PERIOD + MOD(:I, 28), MOD(:I, 20), :SKLAD, :OTHER, :MAT,
                1.25, 2, 3, :PERIOD, 20, 1.25, 20, :OTHER, 10.5, 13.125, 0);
    I = I + 1;
  END
END)";

} // namespace

void ReportFiller::fill(fb::Attachment& attachment, int lines, const QDate& period) {
    fb::Transaction transaction(attachment);
    {
        // The inner scope destroys the statement before the transaction commits. Parameters count
        // from 0 in the order of the block's header: LINES, then PERIOD.
        fb::Statement block(transaction, QString::fromUtf8(fillBlock));
        block.setInt(0, lines);
        block.setDateTime(1, QDateTime(period, QTime(0, 0)));
        block.execute();
    }
    transaction.commit();
}

} // namespace torvek::bench
