/*
  The fuel and lubricants statements: what each warehouse of a part issued
  of fuel and lubricants in every month of one year, per material group,
  prepared in the connection's own work table TMP_MOV_GSM (schema.sql), so
  two workstations preparing it at once never see each other's rows.

  Which materials are fuel and lubricants is the table GSM_GROUP: the
  material groups (KART_GROUP.NRG) it lists. The month is the reporting
  period the issue line belongs to (OT_PERIOD); the warehouse is the line's
  sender (OTPR).
*/

SET TERM ^ ;

/* Empties TMP_MOV_GSM and writes one row per sending warehouse and fuel
   group with issues of part P_KOD_PART in the year P_YEAR: the quantities
   (KOL_VO1 .. KOL_VO12) and amounts (SUMMA1 .. SUMMA12) of January to
   December, 0 for a month without issues, with the warehouse's and the
   group's names. The rows are per group, so KOD_MAT and NAIM_MAT stay
   empty. Returns the number of rows written. */
CREATE OR ALTER PROCEDURE GET_MOVEMENT_GSM (
  P_YEAR INTEGER,
  P_KOD_PART INTEGER)
RETURNS (P_ROWS INTEGER)
AS
  DECLARE YEAR_START DATE;
  DECLARE NEXT_YEAR DATE;
BEGIN
  DELETE FROM TMP_MOV_GSM;
  YEAR_START = CAST(P_YEAR || '-01-01' AS DATE);
  NEXT_YEAR = DATEADD(1 YEAR TO YEAR_START);
  INSERT INTO TMP_MOV_GSM (KOD_SKLAD, NAIM_SKLAD, KG, NAIM_KG,
                           KOL_VO1, KOL_VO2, KOL_VO3, KOL_VO4, KOL_VO5, KOL_VO6,
                           KOL_VO7, KOL_VO8, KOL_VO9, KOL_VO10, KOL_VO11, KOL_VO12,
                           SUMMA1, SUMMA2, SUMMA3, SUMMA4, SUMMA5, SUMMA6,
                           SUMMA7, SUMMA8, SUMMA9, SUMMA10, SUMMA11, SUMMA12)
    SELECT TRIM(r.OTPR),
           (SELECT TRIM(s.NAIM) FROM KART_POST s WHERE s.SKLAD = r.OTPR),
           TRIM(m.KG),
           (SELECT FIRST 1 TRIM(k.NAIM) FROM KART_GROUP k WHERE k.NRG = m.KG),
           SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 1, r.KOL_VO, 0)), SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 2, r.KOL_VO, 0)),
           SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 3, r.KOL_VO, 0)), SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 4, r.KOL_VO, 0)),
           SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 5, r.KOL_VO, 0)), SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 6, r.KOL_VO, 0)),
           SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 7, r.KOL_VO, 0)), SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 8, r.KOL_VO, 0)),
           SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 9, r.KOL_VO, 0)), SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 10, r.KOL_VO, 0)),
           SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 11, r.KOL_VO, 0)), SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 12, r.KOL_VO, 0)),
           SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 1, r.SUMMA, 0)), SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 2, r.SUMMA, 0)),
           SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 3, r.SUMMA, 0)), SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 4, r.SUMMA, 0)),
           SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 5, r.SUMMA, 0)), SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 6, r.SUMMA, 0)),
           SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 7, r.SUMMA, 0)), SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 8, r.SUMMA, 0)),
           SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 9, r.SUMMA, 0)), SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 10, r.SUMMA, 0)),
           SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 11, r.SUMMA, 0)), SUM(IIF(EXTRACT(MONTH FROM r.OT_PERIOD) = 12, r.SUMMA, 0))
      FROM GSM_GROUP g
      JOIN KART_MAT m ON m.KG = g.KG
      JOIN RASHOD r ON r.KOD_MAT = m.KOD_MAT
     WHERE r.OT_PERIOD >= :YEAR_START
       AND r.OT_PERIOD < :NEXT_YEAR
       AND r.KOD_PART = :P_KOD_PART
     GROUP BY r.OTPR, m.KG
      PLAN SORT (JOIN (g NATURAL, m INDEX (KART_MAT_KG), r INDEX (RASHOD_KOD_MAT)));
  P_ROWS = ROW_COUNT;
  SUSPEND;
END^

SET TERM ; ^

/* The procedure reads the stock tables and writes the work table on behalf
   of users who may only run it. */
GRANT SELECT ON GSM_GROUP TO PROCEDURE GET_MOVEMENT_GSM;
GRANT SELECT ON KART_MAT TO PROCEDURE GET_MOVEMENT_GSM;
GRANT SELECT ON RASHOD TO PROCEDURE GET_MOVEMENT_GSM;
GRANT SELECT ON KART_POST TO PROCEDURE GET_MOVEMENT_GSM;
GRANT SELECT ON KART_GROUP TO PROCEDURE GET_MOVEMENT_GSM;
GRANT INSERT, DELETE ON TMP_MOV_GSM TO PROCEDURE GET_MOVEMENT_GSM;

COMMIT;
