/*
  Stock figures of one material at one warehouse: the checks run before a
  balance, receipt or issue row is stored, the balance line of the entry
  dialogs, the document totals, the average price an issue is proposed, the
  movements of one material, and the receipt mirrored for an issue to an
  accountable person.

  The figures of a period and part are
    OSTATKY_*  the balance brought in (OSTATKY rows of the period),
    PRIHOD_*   the receipts into the warehouse (PRIHOD, recipient POLUCH),
    RASHOD_*   the issues out of it (RASHOD, sender OTPR),
  each as a quantity (*_KOL_VO) and an amount (*_SUMMA); what remains is
  OSTATKY - RASHOD + PRIHOD. They are sums of DOUBLE PRECISION values and are
  returned unrounded: the workstation rounds where it shows or compares them.
  A procedure the workstation reads "the first row" of always returns exactly
  one row, zeros when nothing matches.

  Every look-up seeks an index by warehouse, material, part and period (or by
  document date and number) named in its PLAN: on a database whose index
  statistics were never computed the optimizer would otherwise read a whole
  period.

  No negative stock between workstations. A workstation checks the stock
  with CHECK_VALIDATE_RASHOD and then posts the issue in the same
  transaction. The check first takes the row lock of (warehouse, material,
  part) in STOCK_LOCK (TAKE_STOCK_LOCK) and only then reads the figures. The
  lock lasts until the workstation's transaction ends: the post and its
  commit follow under it. A second workstation checking the same material at
  the same warehouse waits for that commit (read committed, WAIT, its lock
  timeout) and then reads the figures with the committed issue in them (a
  read-committed read sees what was committed before it, also inside a
  running procedure). When the first one holds the lock longer than the
  second one's lock timeout, the second check fails with the engine's
  "deadlock / update conflicts with concurrent update" error and its post
  does not happen. So the caller
  - reads the check's row (a selectable procedure runs only when its row is
    fetched),
  - posts the issue in the same transaction and commits,
  - and ends the transaction also when the post is refused after the check
    (commit or roll back): otherwise the lock stays with it.
  The receipt and balance checks take the same lock when they check the
  correction of a stored row, which can lower the stock too; new receipts
  and balances only add to it.
*/

SET TERM ^ ;

/* The figures of material P_KOD_MAT at warehouse P_SKLAD for the periods
   starting between P_FROM_PERIOD and P_TO_PERIOD and part P_KOD_PART.
   P_BEFORE, when given, keeps only the receipts and issues dated before that
   moment (the balance brought in always counts). P_SKIP_OSTATKY,
   P_SKIP_PRIHOD and P_SKIP_RASHOD, when given, leave out the row of that key
   in its own table: the row being saved. NAIM_EDM is the material's unit. */
CREATE OR ALTER PROCEDURE STOCK_FIGURES (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_SKLAD CHAR(6),
  P_KOD_MAT CHAR(8),
  P_KOD_PART INTEGER,
  P_BEFORE DATE,
  P_SKIP_OSTATKY INTEGER,
  P_SKIP_PRIHOD INTEGER,
  P_SKIP_RASHOD INTEGER)
RETURNS (
  OSTATKY_KOL_VO DOUBLE PRECISION,
  RASHOD_KOL_VO DOUBLE PRECISION,
  PRIHOD_KOL_VO DOUBLE PRECISION,
  OSTATKY_SUMMA DOUBLE PRECISION,
  RASHOD_SUMMA DOUBLE PRECISION,
  PRIHOD_SUMMA DOUBLE PRECISION,
  NAIM_EDM CHAR(10))
AS
BEGIN
  SELECT COALESCE(SUM(o.KOL_VO), 0), COALESCE(SUM(o.SUMMA), 0)
    FROM OSTATKY o
   WHERE o.SKLAD = :P_SKLAD
     AND o.KOD_MAT = :P_KOD_MAT
     AND o.KOD_PART = :P_KOD_PART
     AND o.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
     AND o.IDNUM IS DISTINCT FROM :P_SKIP_OSTATKY
    PLAN (o INDEX (OSTATKY_SKLAD_MAT))
    INTO :OSTATKY_KOL_VO, :OSTATKY_SUMMA;

  SELECT COALESCE(SUM(p.KOL_VO), 0), COALESCE(SUM(p.SUMMA), 0)
    FROM PRIHOD p
   WHERE p.POLUCH = :P_SKLAD
     AND p.KOD_MAT = :P_KOD_MAT
     AND p.KOD_PART = :P_KOD_PART
     AND p.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
     AND p.IDNUM IS DISTINCT FROM :P_SKIP_PRIHOD
     AND (p.DATE_DOK < :P_BEFORE OR :P_BEFORE IS NULL)
    PLAN (p INDEX (PRIHOD_POLUCH_MAT))
    INTO :PRIHOD_KOL_VO, :PRIHOD_SUMMA;

  SELECT COALESCE(SUM(r.KOL_VO), 0), COALESCE(SUM(r.SUMMA), 0)
    FROM RASHOD r
   WHERE r.OTPR = :P_SKLAD
     AND r.KOD_MAT = :P_KOD_MAT
     AND r.KOD_PART = :P_KOD_PART
     AND r.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
     AND r.IDNUM IS DISTINCT FROM :P_SKIP_RASHOD
     AND (r.DATE_DOK < :P_BEFORE OR :P_BEFORE IS NULL)
    PLAN (r INDEX (RASHOD_OTPR_MAT))
    INTO :RASHOD_KOL_VO, :RASHOD_SUMMA;

  NAIM_EDM = NULL;
  SELECT e.NAIM
    FROM KART_MAT m JOIN KART_EDM e ON e.KOD = m.KOD_EDM
   WHERE m.KOD_MAT = :P_KOD_MAT
    PLAN JOIN (m INDEX (UQ_KART_MAT_KOD_MAT), e INDEX (KART_EDM_KOD))
    ROWS 1
    INTO :NAIM_EDM;
END^

/* Takes the row lock of (P_SKLAD, P_KOD_MAT, P_KOD_PART) for the rest of the
   caller's transaction; see the head of this file. The row of a key is
   inserted once, in an autonomous transaction that commits at once, so that
   taking the lock is always an update of a committed row, and the update
   waits while another workstation holds it. The engine ends such a wait with
   the same error (deadlock, update conflict) whether the holder committed or
   the wait timed out, and it times a wait out in whole seconds: a wait of N
   seconds ends between N - 1 and N seconds after it began. A wait that ended
   sooner ended because the holder committed: the update is made again, over
   the committed row. A longer one passes the error on to the caller. A key with an empty code or a null part takes no lock: the
   workstation refuses such a row anyway. */
CREATE OR ALTER PROCEDURE TAKE_STOCK_LOCK (
  P_SKLAD CHAR(6),
  P_KOD_MAT CHAR(8),
  P_KOD_PART INTEGER)
AS
  DECLARE TIMEOUT_SECONDS INTEGER;
  DECLARE ATTEMPT INTEGER = 0;
  DECLARE TAKEN INTEGER = 0;
  DECLARE WAIT_STARTED DATE;
BEGIN
  IF (COALESCE(TRIM(P_SKLAD), '') = '' OR COALESCE(TRIM(P_KOD_MAT), '') = ''
      OR P_KOD_PART IS NULL) THEN
    EXIT;
  IF (NOT EXISTS (SELECT 1 FROM STOCK_LOCK l
                   WHERE l.SKLAD = :P_SKLAD AND l.KOD_MAT = :P_KOD_MAT
                     AND l.KOD_PART = :P_KOD_PART)) THEN
    IN AUTONOMOUS TRANSACTION DO
    BEGIN
      INSERT INTO STOCK_LOCK (SKLAD, KOD_MAT, KOD_PART)
      VALUES (:P_SKLAD, :P_KOD_MAT, :P_KOD_PART);
      WHEN GDSCODE unique_key_violation DO
      BEGIN
        /* Another workstation made the row a moment ago. */
      END
    END
  /* -1 waits for ever, 0 does not wait. */
  TIMEOUT_SECONDS = CAST(RDB$GET_CONTEXT('SYSTEM', 'LOCK_TIMEOUT') AS INTEGER);
  WHILE (TAKEN = 0) DO
  BEGIN
    ATTEMPT = ATTEMPT + 1;
    WAIT_STARTED = CAST('NOW' AS DATE);
    BEGIN
      UPDATE STOCK_LOCK l
         SET l.LOCKED_BY = CURRENT_USER, l.LOCKED_AT = CAST('NOW' AS DATE)
       WHERE l.SKLAD = :P_SKLAD AND l.KOD_MAT = :P_KOD_MAT AND l.KOD_PART = :P_KOD_PART;
      TAKEN = 1;
      WHEN GDSCODE deadlock DO
      BEGIN
        IF (ATTEMPT >= 10 OR TIMEOUT_SECONDS = 0
            OR (TIMEOUT_SECONDS > 0
                AND (CAST('NOW' AS DATE) - WAIT_STARTED) * 86400 >= TIMEOUT_SECONDS - 1)) THEN
          EXCEPTION;
      END
    END
  END
END^

/* The balance of the material at the warehouse in the period and part: the
   balance line of the entry dialogs. Inputs in the workstation's order:
   material before warehouse. */
CREATE OR ALTER PROCEDURE GET_KOL_VO_MAT (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_KOD_MAT CHAR(8),
  P_SKLAD CHAR(6),
  P_KOD_PART INTEGER)
RETURNS (
  OSTATKY_KOL_VO DOUBLE PRECISION,
  RASHOD_KOL_VO DOUBLE PRECISION,
  PRIHOD_KOL_VO DOUBLE PRECISION,
  OSTATKY_SUMMA DOUBLE PRECISION,
  RASHOD_SUMMA DOUBLE PRECISION,
  PRIHOD_SUMMA DOUBLE PRECISION,
  NAIM_EDM CHAR(10))
AS
BEGIN
  EXECUTE PROCEDURE STOCK_FIGURES :P_FROM_PERIOD, :P_TO_PERIOD, :P_SKLAD, :P_KOD_MAT,
      :P_KOD_PART, NULL, NULL, NULL, NULL
    RETURNING_VALUES :OSTATKY_KOL_VO, :RASHOD_KOL_VO, :PRIHOD_KOL_VO,
      :OSTATKY_SUMMA, :RASHOD_SUMMA, :PRIHOD_SUMMA, :NAIM_EDM;
  SUSPEND;
END^

/* The figures at the receiving warehouse P_POLUCH without the receipt line
   P_IDNUM being saved. A correction of a stored line takes the stock lock
   first. */
CREATE OR ALTER PROCEDURE CHECK_VALIDATE_PRIHOD (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_KOD_MAT CHAR(8),
  P_POLUCH CHAR(6),
  P_IDNUM INTEGER,
  P_KOD_PART INTEGER)
RETURNS (
  OSTATKY_KOL_VO DOUBLE PRECISION,
  RASHOD_KOL_VO DOUBLE PRECISION,
  PRIHOD_KOL_VO DOUBLE PRECISION,
  OSTATKY_SUMMA DOUBLE PRECISION,
  RASHOD_SUMMA DOUBLE PRECISION,
  PRIHOD_SUMMA DOUBLE PRECISION,
  NAIM_EDM CHAR(10))
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM PRIHOD p WHERE p.IDNUM = :P_IDNUM)) THEN
    EXECUTE PROCEDURE TAKE_STOCK_LOCK :P_POLUCH, :P_KOD_MAT, :P_KOD_PART;
  EXECUTE PROCEDURE STOCK_FIGURES :P_FROM_PERIOD, :P_TO_PERIOD, :P_POLUCH, :P_KOD_MAT,
      :P_KOD_PART, NULL, NULL, :P_IDNUM, NULL
    RETURNING_VALUES :OSTATKY_KOL_VO, :RASHOD_KOL_VO, :PRIHOD_KOL_VO,
      :OSTATKY_SUMMA, :RASHOD_SUMMA, :PRIHOD_SUMMA, :NAIM_EDM;
  SUSPEND;
END^

/* The figures at warehouse P_SKLAD without the balance row P_IDNUM being
   saved. A correction of a stored row takes the stock lock first. */
CREATE OR ALTER PROCEDURE CHECK_VALIDATE_OSTATKY (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_KOD_MAT CHAR(8),
  P_SKLAD CHAR(6),
  P_IDNUM INTEGER,
  P_KOD_PART INTEGER)
RETURNS (
  OSTATKY_KOL_VO DOUBLE PRECISION,
  RASHOD_KOL_VO DOUBLE PRECISION,
  PRIHOD_KOL_VO DOUBLE PRECISION,
  OSTATKY_SUMMA DOUBLE PRECISION,
  RASHOD_SUMMA DOUBLE PRECISION,
  PRIHOD_SUMMA DOUBLE PRECISION,
  NAIM_EDM CHAR(10))
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM OSTATKY o WHERE o.IDNUM = :P_IDNUM)) THEN
    EXECUTE PROCEDURE TAKE_STOCK_LOCK :P_SKLAD, :P_KOD_MAT, :P_KOD_PART;
  EXECUTE PROCEDURE STOCK_FIGURES :P_FROM_PERIOD, :P_TO_PERIOD, :P_SKLAD, :P_KOD_MAT,
      :P_KOD_PART, NULL, :P_IDNUM, NULL, NULL
    RETURNING_VALUES :OSTATKY_KOL_VO, :RASHOD_KOL_VO, :PRIHOD_KOL_VO,
      :OSTATKY_SUMMA, :RASHOD_SUMMA, :PRIHOD_SUMMA, :NAIM_EDM;
  SUSPEND;
END^

/* The figures at the issuing warehouse P_OTPR without the issue line
   P_IDNUM being saved, read under the stock lock: the issue posted after
   this check in the same transaction cannot meet another workstation's
   issue of the same stock. */
CREATE OR ALTER PROCEDURE CHECK_VALIDATE_RASHOD (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_KOD_MAT CHAR(8),
  P_OTPR CHAR(6),
  P_IDNUM INTEGER,
  P_KOD_PART INTEGER)
RETURNS (
  OSTATKY_KOL_VO DOUBLE PRECISION,
  RASHOD_KOL_VO DOUBLE PRECISION,
  PRIHOD_KOL_VO DOUBLE PRECISION,
  OSTATKY_SUMMA DOUBLE PRECISION,
  RASHOD_SUMMA DOUBLE PRECISION,
  PRIHOD_SUMMA DOUBLE PRECISION,
  NAIM_EDM CHAR(10))
AS
BEGIN
  EXECUTE PROCEDURE TAKE_STOCK_LOCK :P_OTPR, :P_KOD_MAT, :P_KOD_PART;
  EXECUTE PROCEDURE STOCK_FIGURES :P_FROM_PERIOD, :P_TO_PERIOD, :P_OTPR, :P_KOD_MAT,
      :P_KOD_PART, NULL, NULL, NULL, :P_IDNUM
    RETURNING_VALUES :OSTATKY_KOL_VO, :RASHOD_KOL_VO, :PRIHOD_KOL_VO,
      :OSTATKY_SUMMA, :RASHOD_SUMMA, :PRIHOD_SUMMA, :NAIM_EDM;
  SUSPEND;
END^

/* The whole receipt document the line P_IDNUM belongs to, as the entry
   dialog shows it while the line is typed: the lines of document P_NUM_DOK
   of date P_DATE_DOK into warehouse P_POLUCH in the period and part, with
   the line P_IDNUM counted at the typed P_KOL_VO and P_SUMMA instead of its
   stored values. A line not yet stored counts with its typed values too. */
CREATE OR ALTER PROCEDURE GET_SUM_PRIH_DOK (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_NUM_DOK CHAR(15),
  P_DATE_DOK DATE,
  P_KOL_VO DOUBLE PRECISION,
  P_SUMMA DOUBLE PRECISION,
  P_IDNUM INTEGER,
  P_KOD_PART INTEGER,
  P_POLUCH CHAR(6))
RETURNS (ALL_KOL_VO DOUBLE PRECISION, ALL_SUMMA DOUBLE PRECISION)
AS
BEGIN
  SELECT COALESCE(SUM(p.KOL_VO), 0), COALESCE(SUM(p.SUMMA), 0)
    FROM PRIHOD p
   WHERE p.DATE_DOK = :P_DATE_DOK
     AND p.NUM_DOK = :P_NUM_DOK
     AND p.POLUCH = :P_POLUCH
     AND p.KOD_PART = :P_KOD_PART
     AND p.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
     AND p.IDNUM IS DISTINCT FROM :P_IDNUM
    PLAN (p INDEX (PRIHOD_DOK))
    INTO :ALL_KOL_VO, :ALL_SUMMA;
  ALL_KOL_VO = ALL_KOL_VO + COALESCE(P_KOL_VO, 0);
  ALL_SUMMA = ALL_SUMMA + COALESCE(P_SUMMA, 0);
  SUSPEND;
END^

/* The same for an issue document of warehouse P_OTPR. */
CREATE OR ALTER PROCEDURE GET_SUM_RAS_DOK (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_NUM_DOK CHAR(15),
  P_DATE_DOK DATE,
  P_KOL_VO DOUBLE PRECISION,
  P_SUMMA DOUBLE PRECISION,
  P_IDNUM INTEGER,
  P_KOD_PART INTEGER,
  P_OTPR CHAR(6))
RETURNS (ALL_KOL_VO DOUBLE PRECISION, ALL_SUMMA DOUBLE PRECISION)
AS
BEGIN
  SELECT COALESCE(SUM(r.KOL_VO), 0), COALESCE(SUM(r.SUMMA), 0)
    FROM RASHOD r
   WHERE r.DATE_DOK = :P_DATE_DOK
     AND r.NUM_DOK = :P_NUM_DOK
     AND r.OTPR = :P_OTPR
     AND r.KOD_PART = :P_KOD_PART
     AND r.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
     AND r.IDNUM IS DISTINCT FROM :P_IDNUM
    PLAN (r INDEX (RASHOD_DOK))
    INTO :ALL_KOL_VO, :ALL_SUMMA;
  ALL_KOL_VO = ALL_KOL_VO + COALESCE(P_KOL_VO, 0);
  ALL_SUMMA = ALL_SUMMA + COALESCE(P_SUMMA, 0);
  SUSPEND;
END^

/* The average price of what warehouse P_SKLAD holds of material P_KOD_MAT,
   counting the receipts and issues dated before P_BEFORE (all of the
   period when null):
     remaining quantity = balance brought in + receipts - issues,
     remaining amount   = the same sums of the amounts,
     CENA = remaining amount / remaining quantity.
   When less than half a thousandth remains (nothing a storekeeper can
   issue, and a quotient of rounding noise), CENA is the price of the last
   receipt of the material at the warehouse and part dated before P_BEFORE
   (before P_LAST_BEFORE when P_BEFORE is null), and 0 when there is none. */
CREATE OR ALTER PROCEDURE AVERAGE_PRICE (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_SKLAD CHAR(6),
  P_KOD_MAT CHAR(8),
  P_KOD_PART INTEGER,
  P_BEFORE DATE,
  P_LAST_BEFORE DATE)
RETURNS (CENA DOUBLE PRECISION)
AS
  DECLARE OSTATKY_KOL_VO DOUBLE PRECISION;
  DECLARE RASHOD_KOL_VO DOUBLE PRECISION;
  DECLARE PRIHOD_KOL_VO DOUBLE PRECISION;
  DECLARE OSTATKY_SUMMA DOUBLE PRECISION;
  DECLARE RASHOD_SUMMA DOUBLE PRECISION;
  DECLARE PRIHOD_SUMMA DOUBLE PRECISION;
  DECLARE NAIM_EDM CHAR(10);
  DECLARE KOL_VO DOUBLE PRECISION;
BEGIN
  EXECUTE PROCEDURE STOCK_FIGURES :P_FROM_PERIOD, :P_TO_PERIOD, :P_SKLAD, :P_KOD_MAT,
      :P_KOD_PART, :P_BEFORE, NULL, NULL, NULL
    RETURNING_VALUES :OSTATKY_KOL_VO, :RASHOD_KOL_VO, :PRIHOD_KOL_VO,
      :OSTATKY_SUMMA, :RASHOD_SUMMA, :PRIHOD_SUMMA, :NAIM_EDM;
  KOL_VO = OSTATKY_KOL_VO - RASHOD_KOL_VO + PRIHOD_KOL_VO;
  IF (KOL_VO >= 0.0005) THEN
  BEGIN
    CENA = (OSTATKY_SUMMA - RASHOD_SUMMA + PRIHOD_SUMMA) / KOL_VO;
    EXIT;
  END
  CENA = 0;
  SELECT p.CENA
    FROM PRIHOD p
   WHERE p.POLUCH = :P_SKLAD
     AND p.KOD_MAT = :P_KOD_MAT
     AND p.KOD_PART = :P_KOD_PART
     AND p.DATE_DOK < COALESCE(:P_BEFORE, :P_LAST_BEFORE)
    PLAN (p ORDER PRIHOD_POLUCH_MAT_DATE)
   ORDER BY p.POLUCH DESC, p.KOD_MAT DESC, p.KOD_PART DESC, p.DATE_DOK DESC, p.IDNUM DESC
    ROWS 1
    INTO :CENA;
  CENA = COALESCE(CENA, 0);
END^

/* The moment a day ends: midnight after the day of P_DATE. */
CREATE OR ALTER PROCEDURE DAY_END (P_DATE DATE)
RETURNS (END_OF_DAY DATE)
AS
BEGIN
  END_OF_DAY = CAST(EXTRACT(YEAR FROM P_DATE) || '-' || EXTRACT(MONTH FROM P_DATE) || '-'
                    || EXTRACT(DAY FROM P_DATE) AS DATE) + 1;
END^

/* The average price proposed for a new issue line: see AVERAGE_PRICE, over
   the whole period; the last receipt of the fallback is one dated up to the
   period's last day. */
CREATE OR ALTER PROCEDURE GET_MIDDLE_CENA (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_SKLAD CHAR(6),
  P_KOD_MAT CHAR(8),
  P_KOD_PART INTEGER)
RETURNS (CENA DOUBLE PRECISION)
AS
  DECLARE PERIOD_END DATE;
BEGIN
  EXECUTE PROCEDURE DAY_END :P_TO_PERIOD RETURNING_VALUES :PERIOD_END;
  EXECUTE PROCEDURE AVERAGE_PRICE :P_FROM_PERIOD, :P_TO_PERIOD, :P_SKLAD, :P_KOD_MAT,
      :P_KOD_PART, NULL, :PERIOD_END
    RETURNING_VALUES :CENA;
  SUSPEND;
END^

/* The average price as of the document date P_DATE_DOK: see AVERAGE_PRICE,
   counting only the receipts and issues of the period dated up to and
   including that day; the last receipt of the fallback is one dated up to
   that day as well. */
CREATE OR ALTER PROCEDURE GET_MIDDLE_CENA2 (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_SKLAD CHAR(6),
  P_KOD_MAT CHAR(8),
  P_DATE_DOK DATE,
  P_KOD_PART INTEGER)
RETURNS (CENA DOUBLE PRECISION)
AS
  DECLARE DAY_AFTER DATE;
BEGIN
  EXECUTE PROCEDURE DAY_END :P_DATE_DOK RETURNING_VALUES :DAY_AFTER;
  EXECUTE PROCEDURE AVERAGE_PRICE :P_FROM_PERIOD, :P_TO_PERIOD, :P_SKLAD, :P_KOD_MAT,
      :P_KOD_PART, :DAY_AFTER, :DAY_AFTER
    RETURNING_VALUES :CENA;
  SUSPEND;
END^

/* The movements of one material at one warehouse in the period and part:
   four rows, IDNUM 1 the balance brought in, 2 the receipts, 3 the issues,
   4 what remains (1 + 2 - 3), each with quantity and amount, all with the
   material's name (null for a code the catalogue does not hold). */
CREATE OR ALTER PROCEDURE GET_DV_MAT (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_SKLAD CHAR(6),
  P_KOD_MAT CHAR(8),
  P_KOD_PART INTEGER)
RETURNS (
  IDNUM INTEGER,
  KOL_VO DOUBLE PRECISION,
  SUMMA DOUBLE PRECISION,
  NAIM_MAT CHAR(150))
AS
  DECLARE OSTATKY_KOL_VO DOUBLE PRECISION;
  DECLARE RASHOD_KOL_VO DOUBLE PRECISION;
  DECLARE PRIHOD_KOL_VO DOUBLE PRECISION;
  DECLARE OSTATKY_SUMMA DOUBLE PRECISION;
  DECLARE RASHOD_SUMMA DOUBLE PRECISION;
  DECLARE PRIHOD_SUMMA DOUBLE PRECISION;
  DECLARE NAIM_EDM CHAR(10);
BEGIN
  EXECUTE PROCEDURE STOCK_FIGURES :P_FROM_PERIOD, :P_TO_PERIOD, :P_SKLAD, :P_KOD_MAT,
      :P_KOD_PART, NULL, NULL, NULL, NULL
    RETURNING_VALUES :OSTATKY_KOL_VO, :RASHOD_KOL_VO, :PRIHOD_KOL_VO,
      :OSTATKY_SUMMA, :RASHOD_SUMMA, :PRIHOD_SUMMA, :NAIM_EDM;
  NAIM_MAT = NULL;
  SELECT m.NAIM FROM KART_MAT m WHERE m.KOD_MAT = :P_KOD_MAT
    PLAN (m INDEX (UQ_KART_MAT_KOD_MAT))
    INTO :NAIM_MAT;

  IDNUM = 1; KOL_VO = OSTATKY_KOL_VO; SUMMA = OSTATKY_SUMMA;
  SUSPEND;
  IDNUM = 2; KOL_VO = PRIHOD_KOL_VO; SUMMA = PRIHOD_SUMMA;
  SUSPEND;
  IDNUM = 3; KOL_VO = RASHOD_KOL_VO; SUMMA = RASHOD_SUMMA;
  SUSPEND;
  IDNUM = 4;
  KOL_VO = OSTATKY_KOL_VO + PRIHOD_KOL_VO - RASHOD_KOL_VO;
  SUMMA = OSTATKY_SUMMA + PRIHOD_SUMMA - RASHOD_SUMMA;
  SUSPEND;
END^

/* The receipt that mirrors the issue line P_IDNUM to an accountable person
   (CHECK_PODOTCH 'T'): the person (the issue's POLUCH) receives the same
   material from the issuing warehouse (POST := the issue's OTPR).
   The mirror is the PRIHOD row whose IDNUM_RASHOD is P_IDNUM; it is found
   again only by that link, never by document number. This writes, from the
   issue, NUM_DOK, DATE_DOK, NUM_DOK_POR, POLUCH, POST (= OTPR), KOD_MAT,
   KOL_VO, KOL_VO_FIKTIV, CENA, SUMMA, COR_CH, STAV_NDS, OT_PERIOD, KOD_PART
   and IDNUM_RASHOD; the mirror's other columns (rack, cell, insurance
   company, operation, ...) are left as they are. The mirror's key comes from
   the receipts' generator. When the issue is gone or its recipient is not an
   accountable person (any more), the mirror is removed instead.
   STATUS: 1 when a mirror now exists, 0 when there is none. */
CREATE OR ALTER PROCEDURE UPDATE_MIRROR_PRIHOD (P_IDNUM INTEGER)
RETURNS (STATUS INTEGER)
AS
  DECLARE NUM_DOK CHAR(15);
  DECLARE DATE_DOK DATE;
  DECLARE NUM_DOK_POR INTEGER;
  DECLARE OTPR CHAR(6);
  DECLARE POLUCH CHAR(6);
  DECLARE KOD_MAT CHAR(8);
  DECLARE KOL_VO DOUBLE PRECISION;
  DECLARE KOL_VO_FIKTIV DOUBLE PRECISION;
  DECLARE CENA DOUBLE PRECISION;
  DECLARE SUMMA DOUBLE PRECISION;
  DECLARE COR_CH INTEGER;
  DECLARE STAV_NDS INTEGER;
  DECLARE OT_PERIOD DATE;
  DECLARE KOD_PART INTEGER;
  DECLARE ACCOUNTABLE CHAR(1) = 'F';
BEGIN
  SELECT r.NUM_DOK, r.DATE_DOK, r.NUM_DOK_POR, r.OTPR, r.POLUCH, r.KOD_MAT, r.KOL_VO,
         r.KOL_VO_FIKTIV, r.CENA, r.SUMMA, r.COR_CH, r.STAV_NDS, r.OT_PERIOD, r.KOD_PART
    FROM RASHOD r
   WHERE r.IDNUM = :P_IDNUM
    INTO :NUM_DOK, :DATE_DOK, :NUM_DOK_POR, :OTPR, :POLUCH, :KOD_MAT, :KOL_VO,
         :KOL_VO_FIKTIV, :CENA, :SUMMA, :COR_CH, :STAV_NDS, :OT_PERIOD, :KOD_PART;
  IF (ROW_COUNT > 0) THEN
    SELECT STATUS FROM CHECK_PODOTCH(:POLUCH) INTO :ACCOUNTABLE;

  IF (ACCOUNTABLE IS DISTINCT FROM 'T') THEN
  BEGIN
    DELETE FROM PRIHOD p WHERE p.IDNUM_RASHOD = :P_IDNUM;
    STATUS = 0;
    SUSPEND;
    EXIT;
  END

  UPDATE PRIHOD p
     SET p.NUM_DOK = :NUM_DOK, p.DATE_DOK = :DATE_DOK, p.NUM_DOK_POR = :NUM_DOK_POR,
         p.POLUCH = :POLUCH, p.POST = :OTPR, p.KOD_MAT = :KOD_MAT, p.KOL_VO = :KOL_VO,
         p.KOL_VO_FIKTIV = :KOL_VO_FIKTIV, p.CENA = :CENA, p.SUMMA = :SUMMA,
         p.COR_CH = :COR_CH, p.STAV_NDS = :STAV_NDS, p.OT_PERIOD = :OT_PERIOD,
         p.KOD_PART = :KOD_PART
   WHERE p.IDNUM_RASHOD = :P_IDNUM;
  IF (ROW_COUNT = 0) THEN
    INSERT INTO PRIHOD (NUM_DOK, DATE_DOK, NUM_DOK_POR, POLUCH, POST, KOD_MAT, KOL_VO,
                        KOL_VO_FIKTIV, CENA, SUMMA, COR_CH, STAV_NDS, OT_PERIOD, KOD_PART,
                        IDNUM_RASHOD)
    VALUES (:NUM_DOK, :DATE_DOK, :NUM_DOK_POR, :POLUCH, :OTPR, :KOD_MAT, :KOL_VO,
            :KOL_VO_FIKTIV, :CENA, :SUMMA, :COR_CH, :STAV_NDS, :OT_PERIOD, :KOD_PART,
            :P_IDNUM);
  STATUS = 1;
  SUSPEND;
END^

/* Removes the receipt mirrored for the issue line P_IDNUM (found by
   IDNUM_RASHOD), before the issue itself is deleted. STATUS 1. */
CREATE OR ALTER PROCEDURE DELETE_MIRROR_PRIHOD (P_IDNUM INTEGER)
RETURNS (STATUS INTEGER)
AS
BEGIN
  DELETE FROM PRIHOD p WHERE p.IDNUM_RASHOD = :P_IDNUM;
  STATUS = 1;
  SUSPEND;
END^

SET TERM ; ^

/* The procedures read and write the tables on behalf of users who may only
   run them. */
GRANT SELECT ON OSTATKY TO PROCEDURE STOCK_FIGURES;
GRANT SELECT ON PRIHOD TO PROCEDURE STOCK_FIGURES;
GRANT SELECT ON RASHOD TO PROCEDURE STOCK_FIGURES;
GRANT SELECT ON KART_MAT TO PROCEDURE STOCK_FIGURES;
GRANT SELECT ON KART_EDM TO PROCEDURE STOCK_FIGURES;
GRANT SELECT, INSERT, UPDATE ON STOCK_LOCK TO PROCEDURE TAKE_STOCK_LOCK;
GRANT EXECUTE ON PROCEDURE STOCK_FIGURES TO PROCEDURE GET_KOL_VO_MAT;
GRANT SELECT ON PRIHOD TO PROCEDURE CHECK_VALIDATE_PRIHOD;
GRANT EXECUTE ON PROCEDURE TAKE_STOCK_LOCK TO PROCEDURE CHECK_VALIDATE_PRIHOD;
GRANT EXECUTE ON PROCEDURE STOCK_FIGURES TO PROCEDURE CHECK_VALIDATE_PRIHOD;
GRANT SELECT ON OSTATKY TO PROCEDURE CHECK_VALIDATE_OSTATKY;
GRANT EXECUTE ON PROCEDURE TAKE_STOCK_LOCK TO PROCEDURE CHECK_VALIDATE_OSTATKY;
GRANT EXECUTE ON PROCEDURE STOCK_FIGURES TO PROCEDURE CHECK_VALIDATE_OSTATKY;
GRANT EXECUTE ON PROCEDURE TAKE_STOCK_LOCK TO PROCEDURE CHECK_VALIDATE_RASHOD;
GRANT EXECUTE ON PROCEDURE STOCK_FIGURES TO PROCEDURE CHECK_VALIDATE_RASHOD;
GRANT SELECT ON PRIHOD TO PROCEDURE GET_SUM_PRIH_DOK;
GRANT SELECT ON RASHOD TO PROCEDURE GET_SUM_RAS_DOK;
GRANT SELECT ON PRIHOD TO PROCEDURE AVERAGE_PRICE;
GRANT EXECUTE ON PROCEDURE STOCK_FIGURES TO PROCEDURE AVERAGE_PRICE;
GRANT EXECUTE ON PROCEDURE DAY_END TO PROCEDURE GET_MIDDLE_CENA;
GRANT EXECUTE ON PROCEDURE AVERAGE_PRICE TO PROCEDURE GET_MIDDLE_CENA;
GRANT EXECUTE ON PROCEDURE DAY_END TO PROCEDURE GET_MIDDLE_CENA2;
GRANT EXECUTE ON PROCEDURE AVERAGE_PRICE TO PROCEDURE GET_MIDDLE_CENA2;
GRANT SELECT ON KART_MAT TO PROCEDURE GET_DV_MAT;
GRANT EXECUTE ON PROCEDURE STOCK_FIGURES TO PROCEDURE GET_DV_MAT;
GRANT SELECT ON RASHOD TO PROCEDURE UPDATE_MIRROR_PRIHOD;
GRANT SELECT, INSERT, UPDATE, DELETE ON PRIHOD TO PROCEDURE UPDATE_MIRROR_PRIHOD;
GRANT EXECUTE ON PROCEDURE CHECK_PODOTCH TO PROCEDURE UPDATE_MIRROR_PRIHOD;
GRANT SELECT, DELETE ON PRIHOD TO PROCEDURE DELETE_MIRROR_PRIHOD;

COMMIT;
