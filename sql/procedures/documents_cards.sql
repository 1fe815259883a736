/*
  The rows of two printed documents: the requisition-waybill of one issue
  document (GET_TREB_NAKLADN) and the material record card of one material
  at one warehouse over a range of days (GET_KARTUCHMAT_MAT for the card's
  header, GET_KARTUCHMAT_DV for its movements).

  Names and texts come back as VARCHAR: the workstation prints them as they
  are. Each look-up names its index in a PLAN clause: on a database whose
  index statistics were never computed the optimizer would otherwise read a
  whole period.
*/

SET TERM ^ ;

/* The lines of the issue document P_NUM_DOK of P_DATE_DOK sent by warehouse
   P_OTPR, of part P_KOD_PART and of a period starting between
   P_FROM_PERIOD and P_TO_PERIOD, in their order within the document, with
   the sender's and recipient's names, kinds of activity and descriptions and
   the material's name, unit and nomenclature number. P_POR_NUM counts the
   lines from 1. No row when the document does not exist there. */
CREATE OR ALTER PROCEDURE GET_TREB_NAKLADN (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_NUM_DOK_IN CHAR(15),
  P_DATE_DOK_IN DATE,
  P_KOD_PART INTEGER,
  P_OTPR CHAR(6))
RETURNS (
  P_POR_NUM INTEGER,
  P_NUM_DOK VARCHAR(15),
  P_DATE_DOK DATE,
  P_NAIM_OTPR VARCHAR(150),
  P_NAIM_POLUCH VARCHAR(150),
  P_NAIM_MAT VARCHAR(150),
  P_KOL_VO DOUBLE PRECISION,
  P_NAIM_EDM VARCHAR(10),
  P_VID_D_OTPR INTEGER,
  P_VID_D_POLUCH INTEGER,
  P_KOD_EDM VARCHAR(3),
  P_KOD_MAT VARCHAR(8),
  P_KOD_A_UCHET INTEGER,
  P_OPER INTEGER,
  P_NUM_DOK_POR INTEGER,
  P_COR_CH INTEGER,
  P_KOL_VO_FIKTIV DOUBLE PRECISION,
  P_NIMENKL_NUM INTEGER,
  P_CENA DOUBLE PRECISION,
  P_DESCRIPTION_OTPR VARCHAR(150),
  P_DESCRIPTION_POLUCH VARCHAR(150),
  P_SUMMA DOUBLE PRECISION)
AS
  DECLARE POLUCH CHAR(6);
BEGIN
  P_POR_NUM = 0;
  P_NAIM_OTPR = NULL;
  P_VID_D_OTPR = NULL;
  P_DESCRIPTION_OTPR = NULL;
  SELECT TRIM(s.NAIM), s.VID_D, TRIM(s.DESCRIPTION)
    FROM KART_POST s
   WHERE s.SKLAD = :P_OTPR
    PLAN (s INDEX (UQ_KART_POST_SKLAD))
    INTO :P_NAIM_OTPR, :P_VID_D_OTPR, :P_DESCRIPTION_OTPR;

  FOR SELECT TRIM(r.NUM_DOK), r.DATE_DOK, r.POLUCH, TRIM(r.KOD_MAT), r.KOL_VO,
             r.KOD_A_UCHET, r.OPER, r.NUM_DOK_POR, r.COR_CH, r.KOL_VO_FIKTIV,
             r.CENA, r.SUMMA
        FROM RASHOD r
       WHERE r.DATE_DOK = :P_DATE_DOK_IN
         AND r.NUM_DOK = :P_NUM_DOK_IN
         AND r.OTPR = :P_OTPR
         AND r.KOD_PART = :P_KOD_PART
         AND r.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
        PLAN (r INDEX (RASHOD_DOK))
       ORDER BY r.NUM_DOK_POR, r.IDNUM
        INTO :P_NUM_DOK, :P_DATE_DOK, :POLUCH, :P_KOD_MAT, :P_KOL_VO,
             :P_KOD_A_UCHET, :P_OPER, :P_NUM_DOK_POR, :P_COR_CH, :P_KOL_VO_FIKTIV,
             :P_CENA, :P_SUMMA
  DO
  BEGIN
    P_POR_NUM = P_POR_NUM + 1;

    P_NAIM_POLUCH = NULL;
    P_VID_D_POLUCH = NULL;
    P_DESCRIPTION_POLUCH = NULL;
    SELECT TRIM(p.NAIM), p.VID_D, TRIM(p.DESCRIPTION)
      FROM KART_POST p
     WHERE p.SKLAD = :POLUCH
      PLAN (p INDEX (UQ_KART_POST_SKLAD))
      INTO :P_NAIM_POLUCH, :P_VID_D_POLUCH, :P_DESCRIPTION_POLUCH;

    P_NAIM_MAT = NULL;
    P_KOD_EDM = NULL;
    P_NIMENKL_NUM = NULL;
    P_NAIM_EDM = NULL;
    SELECT TRIM(m.NAIM), TRIM(m.KOD_EDM), m.NIMENKL_NUM,
           (SELECT FIRST 1 TRIM(e.NAIM) FROM KART_EDM e WHERE e.KOD = m.KOD_EDM)
      FROM KART_MAT m
     WHERE m.KOD_MAT = :P_KOD_MAT
      PLAN (m INDEX (UQ_KART_MAT_KOD_MAT))
      INTO :P_NAIM_MAT, :P_KOD_EDM, :P_NIMENKL_NUM, :P_NAIM_EDM;

    SUSPEND;
  END
END^

/* What the card says of material P_KOD_MAT at warehouse P_SKLAD: the
   warehouse's name; the rack and cell of its latest balance row of a period
   starting up to P_DATE_TO (of its latest receipt there when it has no
   balance row); the catalogue's price, grade, sort, profile, size, unit,
   shelf life, name, passport and stock norm. Always one row: a code the
   catalogue does not hold leaves the material's columns null. */
CREATE OR ALTER PROCEDURE GET_KARTUCHMAT_MAT (
  P_DATE_FROM DATE,
  P_DATE_TO DATE,
  P_KOD_MAT CHAR(8),
  P_SKLAD CHAR(6))
RETURNS (
  P_NAIM_SKLAD VARCHAR(150),
  P_PLACE_STELL VARCHAR(150),
  P_PLACE_CELL VARCHAR(150),
  P_CENA DOUBLE PRECISION,
  P_NIMENKL_NUM INTEGER,
  P_MARKA VARCHAR(150),
  P_TSORT VARCHAR(150),
  P_PROFIL VARCHAR(150),
  P_TSIZE VARCHAR(150),
  P_KOD_EDM VARCHAR(3),
  P_NAIM_EDM VARCHAR(10),
  P_SROK_GODN INTEGER,
  P_NAIM_MAT VARCHAR(150),
  P_NUM_PASSPORT VARCHAR(15),
  P_NORMA_Z DOUBLE PRECISION)
AS
BEGIN
  SELECT TRIM(s.NAIM)
    FROM KART_POST s
   WHERE s.SKLAD = :P_SKLAD
    PLAN (s INDEX (UQ_KART_POST_SKLAD))
    INTO :P_NAIM_SKLAD;

  SELECT FIRST 1 TRIM(o.PLACE_STELL), TRIM(o.PLACE_CELL)
    FROM OSTATKY o
   WHERE o.SKLAD = :P_SKLAD
     AND o.KOD_MAT = :P_KOD_MAT
     AND o.OT_PERIOD <= :P_DATE_TO
    PLAN SORT (o INDEX (OSTATKY_SKLAD_MAT))
   ORDER BY o.OT_PERIOD DESC, o.IDNUM DESC
    INTO :P_PLACE_STELL, :P_PLACE_CELL;
  IF (ROW_COUNT = 0) THEN
    SELECT FIRST 1 TRIM(p.PLACE_STELL), TRIM(p.PLACE_CELL)
      FROM PRIHOD p
     WHERE p.POLUCH = :P_SKLAD
       AND p.KOD_MAT = :P_KOD_MAT
       AND p.DATE_DOK <= :P_DATE_TO
      PLAN SORT (p INDEX (PRIHOD_POLUCH_MAT))
     ORDER BY p.DATE_DOK DESC, p.IDNUM DESC
      INTO :P_PLACE_STELL, :P_PLACE_CELL;

  SELECT m.CENA, m.NIMENKL_NUM, TRIM(m.MARKA), TRIM(m.TSORT), TRIM(m.PROFIL),
         TRIM(m.TSIZE), TRIM(m.KOD_EDM), m.SROK_GODN, TRIM(m.NAIM),
         TRIM(m.NUM_PASSPORT), m.NORMA_Z,
         (SELECT FIRST 1 TRIM(e.NAIM) FROM KART_EDM e WHERE e.KOD = m.KOD_EDM)
    FROM KART_MAT m
   WHERE m.KOD_MAT = :P_KOD_MAT
    PLAN (m INDEX (UQ_KART_MAT_KOD_MAT))
    INTO :P_CENA, :P_NIMENKL_NUM, :P_MARKA, :P_TSORT, :P_PROFIL,
         :P_TSIZE, :P_KOD_EDM, :P_SROK_GODN, :P_NAIM_MAT,
         :P_NUM_PASSPORT, :P_NORMA_Z, :P_NAIM_EDM;
  SUSPEND;
END^

/* The receipts of material P_KOD_MAT into warehouse P_SKLAD and its issues
   out of it dated from the day of P_DATE_FROM to the day of P_DATE_TO,
   every part, in date order (a day's receipts before its issues, then by
   document number and entry), each with the other party's name and the
   balance after it.

   The balance starts from what the warehouse held when P_DATE_FROM began:
   the balance brought into the period of that month, with that period's
   receipts and issues dated before P_DATE_FROM. From there every movement
   of the card adds or takes away. A later month that has balance rows of
   its own (carried by the close or entered by hand) starts again from them,
   as the books do: its first line agrees with the balance brought into it,
   even where the rows differ from the sum of the earlier movements. A later
   month without balance rows goes on from the one before. */
CREATE OR ALTER PROCEDURE GET_KARTUCHMAT_DV (
  P_DATE_FROM DATE,
  P_DATE_TO DATE,
  P_KOD_MAT CHAR(8),
  P_SKLAD CHAR(6))
RETURNS (
  P_DATE_DOK DATE,
  P_NUM_DOK VARCHAR(15),
  P_NAIM_POL_POST VARCHAR(150),
  P_NAIM_EDM VARCHAR(10),
  P_KOL_VO_PRIH DOUBLE PRECISION,
  P_KOL_VO_RASH DOUBLE PRECISION,
  P_KOL_VO DOUBLE PRECISION)
AS
  DECLARE FIRST_DAY DATE;
  DECLARE DAY_AFTER DATE;
  DECLARE PERIOD_START DATE;
  DECLARE BROUGHT_IN DOUBLE PRECISION;
  DECLARE RECEIVED DOUBLE PRECISION;
  DECLARE ISSUED DOUBLE PRECISION;
  DECLARE KIND INTEGER;
  DECLARE MOVED DOUBLE PRECISION;
  DECLARE OTHER_PARTY CHAR(6);
  DECLARE IDNUM INTEGER;
  DECLARE BALANCE_MONTH DATE;
  DECLARE MOVE_MONTH DATE;
  DECLARE BOOK_MONTH DATE;
BEGIN
  IF (P_DATE_FROM IS NULL OR P_DATE_TO IS NULL) THEN
    EXIT;
  FIRST_DAY = CAST(EXTRACT(YEAR FROM P_DATE_FROM) || '-' || EXTRACT(MONTH FROM P_DATE_FROM)
                   || '-' || EXTRACT(DAY FROM P_DATE_FROM) AS DATE);
  DAY_AFTER = CAST(EXTRACT(YEAR FROM P_DATE_TO) || '-' || EXTRACT(MONTH FROM P_DATE_TO)
                   || '-' || EXTRACT(DAY FROM P_DATE_TO) AS DATE) + 1;
  PERIOD_START = CAST(EXTRACT(YEAR FROM P_DATE_FROM) || '-' || EXTRACT(MONTH FROM P_DATE_FROM)
                      || '-1' AS DATE);

  P_NAIM_EDM = NULL;
  SELECT FIRST 1 TRIM(e.NAIM)
    FROM KART_MAT m JOIN KART_EDM e ON e.KOD = m.KOD_EDM
   WHERE m.KOD_MAT = :P_KOD_MAT
    PLAN JOIN (m INDEX (UQ_KART_MAT_KOD_MAT), e INDEX (KART_EDM_KOD))
    INTO :P_NAIM_EDM;

  SELECT COALESCE(SUM(o.KOL_VO), 0)
    FROM OSTATKY o
   WHERE o.SKLAD = :P_SKLAD
     AND o.KOD_MAT = :P_KOD_MAT
     AND o.OT_PERIOD = :PERIOD_START
    PLAN (o INDEX (OSTATKY_SKLAD_MAT))
    INTO :BROUGHT_IN;
  SELECT COALESCE(SUM(p.KOL_VO), 0)
    FROM PRIHOD p
   WHERE p.POLUCH = :P_SKLAD
     AND p.KOD_MAT = :P_KOD_MAT
     AND p.OT_PERIOD = :PERIOD_START
     AND p.DATE_DOK < :FIRST_DAY
    PLAN (p INDEX (PRIHOD_POLUCH_MAT))
    INTO :RECEIVED;
  SELECT COALESCE(SUM(r.KOL_VO), 0)
    FROM RASHOD r
   WHERE r.OTPR = :P_SKLAD
     AND r.KOD_MAT = :P_KOD_MAT
     AND r.OT_PERIOD = :PERIOD_START
     AND r.DATE_DOK < :FIRST_DAY
    PLAN (r INDEX (RASHOD_OTPR_MAT))
    INTO :ISSUED;
  P_KOL_VO = BROUGHT_IN + RECEIVED - ISSUED;
  BALANCE_MONTH = PERIOD_START;

  FOR SELECT p.DATE_DOK, 1, TRIM(p.NUM_DOK), p.IDNUM, p.POST, p.KOL_VO
        FROM PRIHOD p
       WHERE p.POLUCH = :P_SKLAD
         AND p.KOD_MAT = :P_KOD_MAT
         AND p.DATE_DOK >= :FIRST_DAY
         AND p.DATE_DOK < :DAY_AFTER
        PLAN (p INDEX (PRIHOD_POLUCH_MAT))
      UNION ALL
      SELECT r.DATE_DOK, 2, TRIM(r.NUM_DOK), r.IDNUM, r.POLUCH, r.KOL_VO
        FROM RASHOD r
       WHERE r.OTPR = :P_SKLAD
         AND r.KOD_MAT = :P_KOD_MAT
         AND r.DATE_DOK >= :FIRST_DAY
         AND r.DATE_DOK < :DAY_AFTER
        PLAN (r INDEX (RASHOD_OTPR_MAT))
       ORDER BY 1, 2, 3, 4
        INTO :P_DATE_DOK, :KIND, :P_NUM_DOK, :IDNUM, :OTHER_PARTY, :MOVED
  DO
  BEGIN
    MOVE_MONTH = CAST(EXTRACT(YEAR FROM P_DATE_DOK) || '-' || EXTRACT(MONTH FROM P_DATE_DOK)
                      || '-1' AS DATE);
    IF (MOVE_MONTH > BALANCE_MONTH) THEN
    BEGIN
      /* The latest month since the last line's that brought a balance in. */
      BOOK_MONTH = NULL;
      SELECT MAX(o.OT_PERIOD)
        FROM OSTATKY o
       WHERE o.SKLAD = :P_SKLAD
         AND o.KOD_MAT = :P_KOD_MAT
         AND o.OT_PERIOD > :BALANCE_MONTH
         AND o.OT_PERIOD <= :MOVE_MONTH
        PLAN (o INDEX (OSTATKY_SKLAD_MAT))
        INTO :BOOK_MONTH;
      IF (BOOK_MONTH IS NOT NULL) THEN
        SELECT COALESCE(SUM(o.KOL_VO), 0)
          FROM OSTATKY o
         WHERE o.SKLAD = :P_SKLAD
           AND o.KOD_MAT = :P_KOD_MAT
           AND o.OT_PERIOD = :BOOK_MONTH
          PLAN (o INDEX (OSTATKY_SKLAD_MAT))
          INTO :P_KOL_VO;
      BALANCE_MONTH = MOVE_MONTH;
    END

    P_NAIM_POL_POST = NULL;
    SELECT TRIM(c.NAIM)
      FROM KART_POST c
     WHERE c.SKLAD = :OTHER_PARTY
      PLAN (c INDEX (UQ_KART_POST_SKLAD))
      INTO :P_NAIM_POL_POST;
    IF (KIND = 1) THEN
    BEGIN
      P_KOL_VO_PRIH = MOVED;
      P_KOL_VO_RASH = NULL;
      P_KOL_VO = P_KOL_VO + COALESCE(MOVED, 0);
    END
    ELSE
    BEGIN
      P_KOL_VO_PRIH = NULL;
      P_KOL_VO_RASH = MOVED;
      P_KOL_VO = P_KOL_VO - COALESCE(MOVED, 0);
    END
    SUSPEND;
  END
END^

SET TERM ; ^

/* The procedures read the tables on behalf of users who may only run them. */
GRANT SELECT ON RASHOD TO PROCEDURE GET_TREB_NAKLADN;
GRANT SELECT ON KART_POST TO PROCEDURE GET_TREB_NAKLADN;
GRANT SELECT ON KART_MAT TO PROCEDURE GET_TREB_NAKLADN;
GRANT SELECT ON KART_EDM TO PROCEDURE GET_TREB_NAKLADN;
GRANT SELECT ON KART_POST TO PROCEDURE GET_KARTUCHMAT_MAT;
GRANT SELECT ON OSTATKY TO PROCEDURE GET_KARTUCHMAT_MAT;
GRANT SELECT ON PRIHOD TO PROCEDURE GET_KARTUCHMAT_MAT;
GRANT SELECT ON KART_MAT TO PROCEDURE GET_KARTUCHMAT_MAT;
GRANT SELECT ON KART_EDM TO PROCEDURE GET_KARTUCHMAT_MAT;
GRANT SELECT ON OSTATKY TO PROCEDURE GET_KARTUCHMAT_DV;
GRANT SELECT ON PRIHOD TO PROCEDURE GET_KARTUCHMAT_DV;
GRANT SELECT ON RASHOD TO PROCEDURE GET_KARTUCHMAT_DV;
GRANT SELECT ON KART_POST TO PROCEDURE GET_KARTUCHMAT_DV;
GRANT SELECT ON KART_MAT TO PROCEDURE GET_KARTUCHMAT_DV;
GRANT SELECT ON KART_EDM TO PROCEDURE GET_KARTUCHMAT_DV;

COMMIT;
