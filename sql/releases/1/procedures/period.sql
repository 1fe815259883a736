/*
  Month-end work: closing the reporting period, removing the balance rows
  that hold nothing, deleting one warehouse's balances, receipts or issues
  of a period, and the transfer of the materials written off to objects onto
  the off-balance account 30.

  None of these takes a part: each works on every part.

  The rows of a period are those whose OT_PERIOD lies between the period's
  start and end, as the document panes and the stock figures count them.
  The month close and the transfer read a period through the OT_PERIOD-led
  indexes (OSTATKY_PERIOD, PRIHOD_PERIOD, RASHOD_PERIOD); the deletions of
  one warehouse combine that index with the warehouse's. Each names its
  indexes in a PLAN clause: on a database whose index statistics were never
  computed the optimizer would otherwise pick one at random.

  A quantity is zero below half a thousandth and an amount below half a
  kopeck (ZERO_QUANTITY, ZERO_AMOUNT; the month close writes the bounds
  out): the workstation shows three and two decimals, and sums of DOUBLE
  PRECISION values leave noise below them.
  A balance of zero quantity and zero amount holds nothing. One of zero
  quantity and some amount is kept: those kopecks are still on the books
  until the accountant writes them off.

  Two workstations never run the same close or the same transfer at once:
  a run first writes its PERIOD_RUN row and holds that row's lock until the
  caller's transaction ends (TAKE_PERIOD_RUN). The second run waits for the
  first one's commit and is then refused (-1), or goes on when the first one
  rolled back.
*/

SET TERM ^ ;

CREATE OR ALTER FUNCTION ZERO_QUANTITY (P_KOL_VO DOUBLE PRECISION)
RETURNS BOOLEAN
AS
BEGIN
  RETURN ABS(COALESCE(P_KOL_VO, 0)) < 0.0005;
END^

CREATE OR ALTER FUNCTION ZERO_AMOUNT (P_SUMMA DOUBLE PRECISION)
RETURNS BOOLEAN
AS
BEGIN
  RETURN ABS(COALESCE(P_SUMMA, 0)) < 0.005;
END^

/* Writes the run of operation P_OPERATION for period P_PERIOD (who and
   when) and keeps the row locked for the rest of the caller's transaction.
   TAKEN 0: another workstation ran it meanwhile (its new row is committed,
   or its update of the row ended this one's wait) or still holds the row
   after this one's lock timeout; nothing is written then. */
CREATE OR ALTER PROCEDURE TAKE_PERIOD_RUN (
  P_OPERATION VARCHAR(31),
  P_PERIOD DATE)
RETURNS (TAKEN INTEGER)
AS
BEGIN
  TAKEN = 1;
  UPDATE OR INSERT INTO PERIOD_RUN (OPERATION, OT_PERIOD, RUN_BY, RUN_AT)
    VALUES (:P_OPERATION, :P_PERIOD, CURRENT_USER, CAST('NOW' AS DATE))
    MATCHING (OPERATION, OT_PERIOD);
  WHEN GDSCODE unique_key_violation, GDSCODE deadlock DO
    TAKEN = 0;
END^

/* Closes the period P_FROM_PERIOD .. P_TO_PERIOD: every warehouse, material
   and part that has a balance, a receipt or an issue in it gets a balance
   row in the next period P_NEXT_FROM .. P_NEXT_TO:
     KOL_VO, SUMMA  the closing figures: balance brought in + receipts
                    (recipient POLUCH) - issues (sender OTPR) of the period,
     CENA           SUMMA / KOL_VO (0 for a zero quantity),
     BLS            the first four characters of KOD_MAT,
     PLACE_STELL, PLACE_CELL  from the period's balance row; empty for a
                    material that came in during the period,
     OT_PERIOD      P_NEXT_FROM; KOD_PART as it was.
   The attribute (ATTR, ATTR_KOL_VO) describes a balance brought in, not
   what is left of it, and is not carried.
   Closing figures of zero quantity and zero amount are not carried; a zero
   quantity with an amount is carried with KOL_VO 0 so that the amount stays
   on the books; noise below the zero bounds is written as 0. A negative
   closing quantity (more issued than held, which the entry rules let a
   storekeeper confirm) is carried as it is, so that the next period shows
   the fault where it was made rather than hiding it.
   STATUS -1, and nothing is written, when the next period already holds a
   balance, receipt or issue row of any warehouse or part: the close carries
   every warehouse at once, so a row there means that the period was closed
   already or that work in it has begun, and balances carried on top would
   count the stock twice. The next period is cleared with the period
   deletions before it is closed again. STATUS 1 after the close.
   The balances, receipts and issues are each read once, in one aggregated
   pass, and the carried rows are written by one statement; the close is part
   of the caller's transaction, and an error undoes all of it.
   The groups come material first: OSTATKY's indexes led by KOD_MAT and by
   SKLAD, KOD_MAT hold every period of a material side by side, so material
   order touches each of their leaf pages once instead of once per
   warehouse (measured on the large-data database: a third of the page
   writes, which with forced writes on disk are most of the close).
   The zero bounds are written out instead of calling ZERO_QUANTITY and
   ZERO_AMOUNT: two function calls per group were a sixth of the close's
   processor time. */
CREATE OR ALTER PROCEDURE END_OF_MONTH (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_NEXT_FROM DATE,
  P_NEXT_TO DATE)
RETURNS (STATUS INTEGER)
AS
  DECLARE TAKEN INTEGER;
BEGIN
  STATUS = -1;
  IF (EXISTS (SELECT 1 FROM OSTATKY o
               WHERE o.OT_PERIOD BETWEEN :P_NEXT_FROM AND :P_NEXT_TO
               PLAN (o INDEX (OSTATKY_PERIOD)))
      OR EXISTS (SELECT 1 FROM PRIHOD p
                  WHERE p.OT_PERIOD BETWEEN :P_NEXT_FROM AND :P_NEXT_TO
                  PLAN (p INDEX (PRIHOD_PERIOD)))
      OR EXISTS (SELECT 1 FROM RASHOD r
                  WHERE r.OT_PERIOD BETWEEN :P_NEXT_FROM AND :P_NEXT_TO
                  PLAN (r INDEX (RASHOD_PERIOD)))) THEN
  BEGIN
    SUSPEND;
    EXIT;
  END
  EXECUTE PROCEDURE TAKE_PERIOD_RUN 'END_OF_MONTH', :P_NEXT_FROM RETURNING_VALUES :TAKEN;
  IF (TAKEN = 0) THEN
  BEGIN
    SUSPEND;
    EXIT;
  END

  INSERT INTO OSTATKY (SKLAD, KOD_MAT, BLS, CENA, KOL_VO, SUMMA, PLACE_STELL, PLACE_CELL,
                       OT_PERIOD, KOD_PART)
  SELECT c.SKLAD, c.KOD_MAT, SUBSTRING(c.KOD_MAT FROM 1 FOR 4),
         IIF(c.KOL_VO = 0, 0, c.SUMMA / c.KOL_VO), c.KOL_VO, c.SUMMA,
         c.PLACE_STELL, c.PLACE_CELL, :P_NEXT_FROM, c.KOD_PART
    FROM (SELECT g.SKLAD, g.KOD_MAT, g.KOD_PART,
                 IIF(ABS(g.KOL_VO) < 0.0005, 0, g.KOL_VO) AS KOL_VO,
                 IIF(ABS(g.SUMMA) < 0.005, 0, g.SUMMA) AS SUMMA,
                 g.PLACE_STELL, g.PLACE_CELL
            FROM (SELECT s.SKLAD, s.KOD_MAT, s.KOD_PART,
                         COALESCE(SUM(s.KOL_VO), 0) AS KOL_VO,
                         COALESCE(SUM(s.SUMMA), 0) AS SUMMA,
                         MAX(s.PLACE_STELL) AS PLACE_STELL, MAX(s.PLACE_CELL) AS PLACE_CELL
                    FROM (SELECT o.SKLAD, o.KOD_MAT, o.KOD_PART, o.KOL_VO, o.SUMMA,
                                 o.PLACE_STELL, o.PLACE_CELL
                            FROM OSTATKY o
                           WHERE o.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
                            PLAN (o INDEX (OSTATKY_PERIOD))
                          UNION ALL
                          SELECT p.POLUCH, p.KOD_MAT, p.KOD_PART, p.KOL_VO, p.SUMMA, NULL, NULL
                            FROM PRIHOD p
                           WHERE p.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
                            PLAN (p INDEX (PRIHOD_PERIOD))
                          UNION ALL
                          SELECT r.OTPR, r.KOD_MAT, r.KOD_PART, -r.KOL_VO, -r.SUMMA, NULL, NULL
                            FROM RASHOD r
                           WHERE r.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
                            PLAN (r INDEX (RASHOD_PERIOD))) s
                   GROUP BY s.KOD_MAT, s.SKLAD, s.KOD_PART) g) c
   WHERE c.KOL_VO <> 0 OR c.SUMMA <> 0;
  STATUS = 1;
  SUSPEND;
END^

/* Removes the balance rows of every period, warehouse and part that hold
   nothing: zero quantity and zero amount (see the head of this file).
   STATUS: the number of rows removed. */
CREATE OR ALTER PROCEDURE DEL_NULL_OSTATKY
RETURNS (STATUS INTEGER)
AS
BEGIN
  DELETE FROM OSTATKY o
   WHERE ZERO_QUANTITY(o.KOL_VO) AND ZERO_AMOUNT(o.SUMMA);
  STATUS = ROW_COUNT;
  SUSPEND;
END^

/* The period deletions: every row of warehouse P_SKLAD in the period, of
   every part. STATUS 1 when done (also when there was nothing to delete),
   0 when no warehouse or no period is given. */

/* The balances brought in for warehouse P_SKLAD. */
CREATE OR ALTER PROCEDURE DEL_OSTATKY (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_SKLAD CHAR(6))
RETURNS (STATUS INTEGER)
AS
BEGIN
  STATUS = 0;
  IF (COALESCE(P_SKLAD, '') <> '' AND P_FROM_PERIOD IS NOT NULL AND P_TO_PERIOD IS NOT NULL) THEN
  BEGIN
    DELETE FROM OSTATKY o
     WHERE o.SKLAD = :P_SKLAD
       AND o.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
      PLAN (o INDEX (OSTATKY_SKLAD_PERIOD, OSTATKY_PERIOD));
    STATUS = 1;
  END
  SUSPEND;
END^

/* The receipts into warehouse P_SKLAD (recipient POLUCH). */
CREATE OR ALTER PROCEDURE DEL_PRIHOD (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_SKLAD CHAR(6))
RETURNS (STATUS INTEGER)
AS
BEGIN
  STATUS = 0;
  IF (COALESCE(P_SKLAD, '') <> '' AND P_FROM_PERIOD IS NOT NULL AND P_TO_PERIOD IS NOT NULL) THEN
  BEGIN
    DELETE FROM PRIHOD p
     WHERE p.POLUCH = :P_SKLAD
       AND p.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
      PLAN (p INDEX (PRIHOD_POLUCH_PERIOD, PRIHOD_PERIOD));
    STATUS = 1;
  END
  SUSPEND;
END^

/* The issues out of warehouse P_SKLAD (sender OTPR), each with the receipt
   mirrored for it (PRIHOD.IDNUM_RASHOD, see UPDATE_MIRROR_PRIHOD), so that
   no accountable person keeps a receipt of an issue that is gone. */
CREATE OR ALTER PROCEDURE DEL_RASHOD (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_SKLAD CHAR(6))
RETURNS (STATUS INTEGER)
AS
  DECLARE ISSUE_IDNUM INTEGER;
BEGIN
  STATUS = 0;
  IF (COALESCE(P_SKLAD, '') <> '' AND P_FROM_PERIOD IS NOT NULL AND P_TO_PERIOD IS NOT NULL) THEN
  BEGIN
    FOR SELECT r.IDNUM
          FROM RASHOD r
         WHERE r.OTPR = :P_SKLAD
           AND r.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
          PLAN (r INDEX (RASHOD_OTPR_PERIOD, RASHOD_PERIOD))
          INTO :ISSUE_IDNUM
          AS CURSOR ISSUE
    DO
    BEGIN
      DELETE FROM PRIHOD p WHERE p.IDNUM_RASHOD = :ISSUE_IDNUM
        PLAN (p INDEX (PRIHOD_IDNUM_RASHOD));
      DELETE FROM RASHOD WHERE CURRENT OF ISSUE;
    END
    STATUS = 1;
  END
  SUSPEND;
END^

/* The transfer to the off-balance account 30. What an issue writes off to a
   write-off object (RASHOD.KOD_OBJECTS not empty) leaves the balance; the
   account 30 keeps it, in quantity and amount, until it is written off
   there. The account is kept as a warehouse of its own, code 'ЗАБ030'
   (made in the counterparties catalogue, kind 001, when it is missing), so
   that its receipts, balances, statements and month close are those of any
   warehouse.
   For every issue line of the period P_FROM_PERIOD .. P_TO_PERIOD, of every
   warehouse and part, that names a write-off object, the transfer writes one
   receipt line into 'ЗАБ030': POST the issuing warehouse (the issue's OTPR),
   and from the issue NUM_DOK, DATE_DOK, NUM_DOK_POR, KOD_MAT, KOL_VO,
   KOL_VO_FIKTIV, CENA, SUMMA, COR_CH (the account it was written off to),
   OPER, KOD_A_UCHET, STAV_NDS, OT_PERIOD and KOD_PART. Issues out of the
   account 30 itself are not transferred again.
   P_KIND is the kind of issues transferred; 1, the only kind, is the issues
   to write-off objects. Any other kind is refused.
   The receipts into 'ЗАБ030' of a period are the transfer's own: a run
   first removes those of the period and then writes them anew from the
   issues as they are now. A second run therefore replaces the first, and a
   run after corrections of the issues brings the account in line.
   STATUS: the number of receipt lines written; -1 when refused (another
   kind, no period, or another workstation transferring the same period at
   the same moment). */
CREATE OR ALTER PROCEDURE EXP_ZAB_CHET (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_KIND INTEGER)
RETURNS (STATUS INTEGER)
AS
  DECLARE ACCOUNT_30 CHAR(6) = 'ЗАБ030';
  DECLARE TAKEN INTEGER;
BEGIN
  STATUS = -1;
  IF (P_KIND IS DISTINCT FROM 1 OR P_FROM_PERIOD IS NULL OR P_TO_PERIOD IS NULL) THEN
  BEGIN
    SUSPEND;
    EXIT;
  END
  EXECUTE PROCEDURE TAKE_PERIOD_RUN 'EXP_ZAB_CHET', :P_FROM_PERIOD RETURNING_VALUES :TAKEN;
  IF (TAKEN = 0) THEN
  BEGIN
    SUSPEND;
    EXIT;
  END

  IF (NOT EXISTS (SELECT 1 FROM KART_POST k WHERE k.SKLAD = :ACCOUNT_30
                   PLAN (k INDEX (UQ_KART_POST_SKLAD)))) THEN
    INSERT INTO KART_POST (SKLAD, NAIM, VID_POST)
    VALUES (:ACCOUNT_30, 'Забалансовый счет 30', '001');

  DELETE FROM PRIHOD p
   WHERE p.POLUCH = :ACCOUNT_30
     AND p.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
    PLAN (p INDEX (PRIHOD_POLUCH_PERIOD, PRIHOD_PERIOD));

  INSERT INTO PRIHOD (NUM_DOK, DATE_DOK, NUM_DOK_POR, POLUCH, POST, KOD_MAT, KOL_VO,
                      KOL_VO_FIKTIV, CENA, SUMMA, COR_CH, OPER, KOD_A_UCHET, STAV_NDS,
                      OT_PERIOD, KOD_PART)
  SELECT r.NUM_DOK, r.DATE_DOK, r.NUM_DOK_POR, :ACCOUNT_30, r.OTPR, r.KOD_MAT, r.KOL_VO,
         r.KOL_VO_FIKTIV, r.CENA, r.SUMMA, r.COR_CH, r.OPER, r.KOD_A_UCHET, r.STAV_NDS,
         r.OT_PERIOD, r.KOD_PART
    FROM RASHOD r
   WHERE r.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
     AND r.KOD_OBJECTS <> ''
     AND r.OTPR IS DISTINCT FROM :ACCOUNT_30
    PLAN (r INDEX (RASHOD_PERIOD));
  STATUS = ROW_COUNT;
  SUSPEND;
END^

SET TERM ; ^

/* The procedures read and write the tables on behalf of users who may only
   run them. */
GRANT SELECT, INSERT, UPDATE ON PERIOD_RUN TO PROCEDURE TAKE_PERIOD_RUN;
GRANT SELECT, INSERT ON OSTATKY TO PROCEDURE END_OF_MONTH;
GRANT SELECT ON PRIHOD TO PROCEDURE END_OF_MONTH;
GRANT SELECT ON RASHOD TO PROCEDURE END_OF_MONTH;
GRANT EXECUTE ON PROCEDURE TAKE_PERIOD_RUN TO PROCEDURE END_OF_MONTH;
GRANT SELECT, DELETE ON OSTATKY TO PROCEDURE DEL_NULL_OSTATKY;
GRANT EXECUTE ON FUNCTION ZERO_QUANTITY TO PROCEDURE DEL_NULL_OSTATKY;
GRANT EXECUTE ON FUNCTION ZERO_AMOUNT TO PROCEDURE DEL_NULL_OSTATKY;
GRANT SELECT, DELETE ON OSTATKY TO PROCEDURE DEL_OSTATKY;
GRANT SELECT, DELETE ON PRIHOD TO PROCEDURE DEL_PRIHOD;
GRANT SELECT, DELETE ON RASHOD TO PROCEDURE DEL_RASHOD;
GRANT SELECT, DELETE ON PRIHOD TO PROCEDURE DEL_RASHOD;
GRANT SELECT, INSERT ON KART_POST TO PROCEDURE EXP_ZAB_CHET;
GRANT SELECT, INSERT, DELETE ON PRIHOD TO PROCEDURE EXP_ZAB_CHET;
GRANT SELECT ON RASHOD TO PROCEDURE EXP_ZAB_CHET;
GRANT EXECUTE ON PROCEDURE TAKE_PERIOD_RUN TO PROCEDURE EXP_ZAB_CHET;

COMMIT;
