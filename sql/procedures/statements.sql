/*
  The period statements of one warehouse: receipts grouped by supplier
  (GET_PRIH_VED_POST), issues grouped by recipient (GET_RASH_VED_POL), the
  turnover of every material (GET_OB_VED_OSTAT) with its receipts and issues
  per balance and correspondent account (GET_OB_VED_SUM_PR,
  GET_OB_VED_SUM_RAS), and the balances of one material group brought into
  the period (GET_OSTAT_GROUP).

  The rows of a period are those whose OT_PERIOD lies between the period's
  start and end, of one part. A warehouse's receipts are the receipt lines
  it is the recipient (POLUCH) of, its issues the issue lines it sent
  (OTPR). The balance account is the first four characters of the material
  code. Names and texts come back trimmed, as VARCHAR. Each read of a
  warehouse's lines names its index: on a database whose index statistics
  were never computed the optimizer would otherwise read the whole period.
*/

SET TERM ^ ;

/* The receipt lines of warehouse P_SKLAD, part P_KOD_PART, in the period
   P_FROM_PERIOD .. P_TO_PERIOD, with the supplier's, the material's and the
   unit's names. The lines of one supplier come together: ordered by the
   supplier's name and code, then by document date, number and line. */
CREATE OR ALTER PROCEDURE GET_PRIH_VED_POST (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_SKLAD CHAR(6),
  P_KOD_PART INTEGER)
RETURNS (
  P_POST VARCHAR(6),
  P_NAIM_POST VARCHAR(150),
  P_NUM_DOK VARCHAR(15),
  P_KOD_MAT VARCHAR(8),
  P_CENA DOUBLE PRECISION,
  P_KOL_VO DOUBLE PRECISION,
  P_SUMMA DOUBLE PRECISION,
  P_COR_CH INTEGER,
  P_NAIM_MAT VARCHAR(150),
  P_NAIM_EDM VARCHAR(10),
  P_BLS VARCHAR(4))
AS
BEGIN
  FOR SELECT TRIM(p.POST), TRIM(s.NAIM), TRIM(p.NUM_DOK), TRIM(p.KOD_MAT), p.CENA,
             p.KOL_VO, p.SUMMA, p.COR_CH, TRIM(m.NAIM),
             (SELECT FIRST 1 TRIM(e.NAIM) FROM KART_EDM e WHERE e.KOD = m.KOD_EDM),
             TRIM(SUBSTRING(p.KOD_MAT FROM 1 FOR 4))
        FROM PRIHOD p
        LEFT JOIN KART_POST s ON s.SKLAD = p.POST
        LEFT JOIN KART_MAT m ON m.KOD_MAT = p.KOD_MAT
       WHERE p.POLUCH = :P_SKLAD
         AND p.KOD_PART = :P_KOD_PART
         AND p.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
        PLAN SORT (JOIN (JOIN (p INDEX (PRIHOD_POLUCH_PERIOD), s INDEX (UQ_KART_POST_SKLAD)),
                         m INDEX (UQ_KART_MAT_KOD_MAT)))
       ORDER BY s.NAIM, p.POST, p.DATE_DOK, p.NUM_DOK, p.NUM_DOK_POR, p.IDNUM
        INTO :P_POST, :P_NAIM_POST, :P_NUM_DOK, :P_KOD_MAT, :P_CENA,
             :P_KOL_VO, :P_SUMMA, :P_COR_CH, :P_NAIM_MAT,
             :P_NAIM_EDM, :P_BLS
  DO
    SUSPEND;
END^

/* The issue lines of warehouse P_SKLAD, part P_KOD_PART, in the period, with
   the recipient's, the material's and the unit's names; the lines of one
   recipient together, ordered as the receipts. */
CREATE OR ALTER PROCEDURE GET_RASH_VED_POL (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_SKLAD CHAR(6),
  P_KOD_PART INTEGER)
RETURNS (
  P_POL VARCHAR(6),
  P_NAIM_POL VARCHAR(150),
  P_NUM_DOK VARCHAR(15),
  P_KOD_MAT VARCHAR(8),
  P_KOL_VO DOUBLE PRECISION,
  P_CENA DOUBLE PRECISION,
  P_SUMMA DOUBLE PRECISION,
  P_COR_CH INTEGER,
  P_NAIM_MAT VARCHAR(150),
  P_NAIM_EDM VARCHAR(10),
  P_BLS VARCHAR(4))
AS
BEGIN
  FOR SELECT TRIM(r.POLUCH), TRIM(s.NAIM), TRIM(r.NUM_DOK), TRIM(r.KOD_MAT), r.KOL_VO,
             r.CENA, r.SUMMA, r.COR_CH, TRIM(m.NAIM),
             (SELECT FIRST 1 TRIM(e.NAIM) FROM KART_EDM e WHERE e.KOD = m.KOD_EDM),
             TRIM(SUBSTRING(r.KOD_MAT FROM 1 FOR 4))
        FROM RASHOD r
        LEFT JOIN KART_POST s ON s.SKLAD = r.POLUCH
        LEFT JOIN KART_MAT m ON m.KOD_MAT = r.KOD_MAT
       WHERE r.OTPR = :P_SKLAD
         AND r.KOD_PART = :P_KOD_PART
         AND r.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
        PLAN SORT (JOIN (JOIN (r INDEX (RASHOD_OTPR_PERIOD), s INDEX (UQ_KART_POST_SKLAD)),
                         m INDEX (UQ_KART_MAT_KOD_MAT)))
       ORDER BY s.NAIM, r.POLUCH, r.DATE_DOK, r.NUM_DOK, r.NUM_DOK_POR, r.IDNUM
        INTO :P_POL, :P_NAIM_POL, :P_NUM_DOK, :P_KOD_MAT, :P_KOL_VO,
             :P_CENA, :P_SUMMA, :P_COR_CH, :P_NAIM_MAT,
             :P_NAIM_EDM, :P_BLS
  DO
    SUSPEND;
END^

/* The turnover of warehouse P_SKLAD_IN, part P_KOD_PART, in the period
   P_FROM_DATE .. P_TO_DATE, in three row kinds (P_TYPE):
     1  one row per material that has a balance brought in, a receipt or an
        issue: the balance brought in (P_KOL_VO, P_SUMMA), the period's
        receipts (P_PRIH_*) and issues (P_RASH_*), the closing balance
        (P_END_*: brought in + received - issued), the unit, and as its name
        the material's name with its code in brackets. P_CENA is the average
        price of what was held and received: (brought in + received) amount
        over quantity, 0 when that quantity is zero;
     2  one row per receipt line: document number, correspondent account,
        supplier (P_KOD_POST, P_NAIM_POST), price and P_PRIH_*;
     3  one row per issue line: document number, correspondent account,
        sender (P_KOD_OTPR, the warehouse) and recipient (P_KOD_POLUCH,
        P_NAIM_POLUCH), price and P_RASH_*.
   So every receipt and issue amount is there twice, on its line and in its
   material's total; the opening and closing figures only on material rows
   (null elsewhere). A material whose figures are all zero is left out. The
   workstation orders the rows itself. */
CREATE OR ALTER PROCEDURE GET_OB_VED_OSTAT (
  P_FROM_DATE DATE,
  P_TO_DATE DATE,
  P_SKLAD_IN CHAR(6),
  P_KOD_PART INTEGER)
RETURNS (
  P_SKLAD VARCHAR(6),
  P_KOD_MAT VARCHAR(8),
  P_BLS VARCHAR(4),
  P_CENA DOUBLE PRECISION,
  P_KOL_VO DOUBLE PRECISION,
  P_SUMMA DOUBLE PRECISION,
  P_NAIM_EDM VARCHAR(10),
  P_KOD_EDM VARCHAR(3),
  P_KOD_POLUCH VARCHAR(6),
  P_NUM_DOK VARCHAR(15),
  P_COR_CH INTEGER,
  P_KOD_POST VARCHAR(6),
  P_NAIM_POST VARCHAR(150),
  P_PRIH_SUMMA DOUBLE PRECISION,
  P_PRIH_KOL_VO DOUBLE PRECISION,
  P_KOD_OTPR VARCHAR(6),
  P_RASH_SUMMA DOUBLE PRECISION,
  P_RASH_KOL_VO DOUBLE PRECISION,
  P_NAIM_POLUCH VARCHAR(150),
  P_TYPE INTEGER,
  P_END_KOL_VO DOUBLE PRECISION,
  P_END_SUMMA DOUBLE PRECISION,
  P_NAIM_MAT VARCHAR(161))
AS
  DECLARE WAREHOUSE VARCHAR(6);
BEGIN
  WAREHOUSE = TRIM(P_SKLAD_IN);

  /* Material rows. */
  FOR SELECT TRIM(t.KOD_MAT), SUM(t.OPEN_Q), SUM(t.OPEN_S), SUM(t.IN_Q), SUM(t.IN_S),
             SUM(t.OUT_Q), SUM(t.OUT_S)
        FROM (SELECT o.KOD_MAT, o.KOL_VO AS OPEN_Q, o.SUMMA AS OPEN_S,
                     CAST(0 AS DOUBLE PRECISION) AS IN_Q, CAST(0 AS DOUBLE PRECISION) AS IN_S,
                     CAST(0 AS DOUBLE PRECISION) AS OUT_Q, CAST(0 AS DOUBLE PRECISION) AS OUT_S
                FROM OSTATKY o
               WHERE o.SKLAD = :P_SKLAD_IN
                 AND o.KOD_PART = :P_KOD_PART
                 AND o.OT_PERIOD BETWEEN :P_FROM_DATE AND :P_TO_DATE
                PLAN (o INDEX (OSTATKY_SKLAD_PERIOD))
              UNION ALL
              SELECT p.KOD_MAT, 0, 0, p.KOL_VO, p.SUMMA, 0, 0
                FROM PRIHOD p
               WHERE p.POLUCH = :P_SKLAD_IN
                 AND p.KOD_PART = :P_KOD_PART
                 AND p.OT_PERIOD BETWEEN :P_FROM_DATE AND :P_TO_DATE
                PLAN (p INDEX (PRIHOD_POLUCH_PERIOD))
              UNION ALL
              SELECT r.KOD_MAT, 0, 0, 0, 0, r.KOL_VO, r.SUMMA
                FROM RASHOD r
               WHERE r.OTPR = :P_SKLAD_IN
                 AND r.KOD_PART = :P_KOD_PART
                 AND r.OT_PERIOD BETWEEN :P_FROM_DATE AND :P_TO_DATE
                PLAN (r INDEX (RASHOD_OTPR_PERIOD))) t
       GROUP BY t.KOD_MAT
        INTO :P_KOD_MAT, :P_KOL_VO, :P_SUMMA, :P_PRIH_KOL_VO, :P_PRIH_SUMMA,
             :P_RASH_KOL_VO, :P_RASH_SUMMA
  DO
  BEGIN
    IF (NOT (ZERO_QUANTITY(P_KOL_VO) AND ZERO_AMOUNT(P_SUMMA)
             AND ZERO_QUANTITY(P_PRIH_KOL_VO) AND ZERO_AMOUNT(P_PRIH_SUMMA)
             AND ZERO_QUANTITY(P_RASH_KOL_VO) AND ZERO_AMOUNT(P_RASH_SUMMA))) THEN
    BEGIN
      P_TYPE = 1;
      P_SKLAD = WAREHOUSE;
      P_BLS = SUBSTRING(P_KOD_MAT FROM 1 FOR 4);
      P_END_KOL_VO = P_KOL_VO + P_PRIH_KOL_VO - P_RASH_KOL_VO;
      P_END_SUMMA = P_SUMMA + P_PRIH_SUMMA - P_RASH_SUMMA;
      P_CENA = 0;
      IF (NOT ZERO_QUANTITY(P_KOL_VO + P_PRIH_KOL_VO)) THEN
        P_CENA = (P_SUMMA + P_PRIH_SUMMA) / (P_KOL_VO + P_PRIH_KOL_VO);
      P_NAIM_MAT = NULL;
      P_KOD_EDM = NULL;
      P_NAIM_EDM = NULL;
      SELECT TRIM(m.NAIM) || ' (' || :P_KOD_MAT || ')', TRIM(m.KOD_EDM),
             (SELECT FIRST 1 TRIM(e.NAIM) FROM KART_EDM e WHERE e.KOD = m.KOD_EDM)
        FROM KART_MAT m
       WHERE m.KOD_MAT = :P_KOD_MAT
        PLAN (m INDEX (UQ_KART_MAT_KOD_MAT))
        INTO :P_NAIM_MAT, :P_KOD_EDM, :P_NAIM_EDM;
      P_KOD_POLUCH = NULL;
      P_NUM_DOK = NULL;
      P_COR_CH = NULL;
      P_KOD_POST = NULL;
      P_NAIM_POST = NULL;
      P_KOD_OTPR = NULL;
      P_NAIM_POLUCH = NULL;
      SUSPEND;
    END
  END

  /* Document rows: the opening and closing figures are the material's. */
  P_KOL_VO = NULL;
  P_SUMMA = NULL;
  P_END_KOL_VO = NULL;
  P_END_SUMMA = NULL;
  P_SKLAD = WAREHOUSE;

  P_TYPE = 2;
  P_KOD_POLUCH = NULL;
  P_KOD_OTPR = NULL;
  P_NAIM_POLUCH = NULL;
  P_RASH_KOL_VO = NULL;
  P_RASH_SUMMA = NULL;
  FOR SELECT TRIM(p.KOD_MAT), TRIM(SUBSTRING(p.KOD_MAT FROM 1 FOR 4)), TRIM(p.NUM_DOK),
             p.COR_CH, TRIM(p.POST), TRIM(s.NAIM), p.CENA, p.KOL_VO, p.SUMMA,
             TRIM(m.NAIM) || ' (' || TRIM(p.KOD_MAT) || ')', TRIM(m.KOD_EDM),
             (SELECT FIRST 1 TRIM(e.NAIM) FROM KART_EDM e WHERE e.KOD = m.KOD_EDM)
        FROM PRIHOD p
        LEFT JOIN KART_POST s ON s.SKLAD = p.POST
        LEFT JOIN KART_MAT m ON m.KOD_MAT = p.KOD_MAT
       WHERE p.POLUCH = :P_SKLAD_IN
         AND p.KOD_PART = :P_KOD_PART
         AND p.OT_PERIOD BETWEEN :P_FROM_DATE AND :P_TO_DATE
        PLAN JOIN (JOIN (p INDEX (PRIHOD_POLUCH_PERIOD), s INDEX (UQ_KART_POST_SKLAD)),
                   m INDEX (UQ_KART_MAT_KOD_MAT))
        INTO :P_KOD_MAT, :P_BLS, :P_NUM_DOK, :P_COR_CH, :P_KOD_POST, :P_NAIM_POST,
             :P_CENA, :P_PRIH_KOL_VO, :P_PRIH_SUMMA, :P_NAIM_MAT, :P_KOD_EDM, :P_NAIM_EDM
  DO
    SUSPEND;

  P_TYPE = 3;
  P_KOD_POST = NULL;
  P_NAIM_POST = NULL;
  P_PRIH_KOL_VO = NULL;
  P_PRIH_SUMMA = NULL;
  P_KOD_OTPR = WAREHOUSE;
  FOR SELECT TRIM(r.KOD_MAT), TRIM(SUBSTRING(r.KOD_MAT FROM 1 FOR 4)), TRIM(r.NUM_DOK),
             r.COR_CH, TRIM(r.POLUCH), TRIM(s.NAIM), r.CENA, r.KOL_VO, r.SUMMA,
             TRIM(m.NAIM) || ' (' || TRIM(r.KOD_MAT) || ')', TRIM(m.KOD_EDM),
             (SELECT FIRST 1 TRIM(e.NAIM) FROM KART_EDM e WHERE e.KOD = m.KOD_EDM)
        FROM RASHOD r
        LEFT JOIN KART_POST s ON s.SKLAD = r.POLUCH
        LEFT JOIN KART_MAT m ON m.KOD_MAT = r.KOD_MAT
       WHERE r.OTPR = :P_SKLAD_IN
         AND r.KOD_PART = :P_KOD_PART
         AND r.OT_PERIOD BETWEEN :P_FROM_DATE AND :P_TO_DATE
        PLAN JOIN (JOIN (r INDEX (RASHOD_OTPR_PERIOD), s INDEX (UQ_KART_POST_SKLAD)),
                   m INDEX (UQ_KART_MAT_KOD_MAT))
        INTO :P_KOD_MAT, :P_BLS, :P_NUM_DOK, :P_COR_CH, :P_KOD_POLUCH, :P_NAIM_POLUCH,
             :P_CENA, :P_RASH_KOL_VO, :P_RASH_SUMMA, :P_NAIM_MAT, :P_KOD_EDM, :P_NAIM_EDM
  DO
    SUSPEND;
END^

/* The receipts of the turnover statement per balance account and
   correspondent account, ordered so: P_SUMMA is the sum of the receipt
   lines' amounts. */
CREATE OR ALTER PROCEDURE GET_OB_VED_SUM_PR (
  P_FROM_DATE DATE,
  P_TO_DATE DATE,
  P_SKLAD CHAR(6),
  P_KOD_PART INTEGER)
RETURNS (
  P_SUMMA DOUBLE PRECISION,
  P_COR_CH INTEGER,
  P_BLS VARCHAR(4))
AS
BEGIN
  FOR SELECT SUM(p.SUMMA), p.COR_CH, TRIM(SUBSTRING(p.KOD_MAT FROM 1 FOR 4))
        FROM PRIHOD p
       WHERE p.POLUCH = :P_SKLAD
         AND p.KOD_PART = :P_KOD_PART
         AND p.OT_PERIOD BETWEEN :P_FROM_DATE AND :P_TO_DATE
       GROUP BY 3, 2
        PLAN SORT (p INDEX (PRIHOD_POLUCH_PERIOD))
       ORDER BY 3, 2
        INTO :P_SUMMA, :P_COR_CH, :P_BLS
  DO
    SUSPEND;
END^

/* The issues of the turnover statement per balance account and
   correspondent account, as GET_OB_VED_SUM_PR. */
CREATE OR ALTER PROCEDURE GET_OB_VED_SUM_RAS (
  P_FROM_DATE DATE,
  P_TO_DATE DATE,
  P_SKLAD CHAR(6),
  P_KOD_PART INTEGER)
RETURNS (
  P_SUMMA DOUBLE PRECISION,
  P_COR_CH INTEGER,
  P_BLS VARCHAR(4))
AS
BEGIN
  FOR SELECT SUM(r.SUMMA), r.COR_CH, TRIM(SUBSTRING(r.KOD_MAT FROM 1 FOR 4))
        FROM RASHOD r
       WHERE r.OTPR = :P_SKLAD
         AND r.KOD_PART = :P_KOD_PART
         AND r.OT_PERIOD BETWEEN :P_FROM_DATE AND :P_TO_DATE
       GROUP BY 3, 2
        PLAN SORT (r INDEX (RASHOD_OTPR_PERIOD))
       ORDER BY 3, 2
        INTO :P_SUMMA, :P_COR_CH, :P_BLS
  DO
    SUSPEND;
END^

/* What warehouse P_SKLAD held of the materials of group P_KG when the period
   began: its balances brought into the period (part P_KOD_PART), one row per
   material with the name and unit. CENA is the amount over the quantity (the
   balance row's own price when the quantity is zero). A material whose
   balance is zero in quantity and amount is left out. */
CREATE OR ALTER PROCEDURE GET_OSTAT_GROUP (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_SKLAD CHAR(6),
  P_KG VARCHAR(3),
  P_KOD_PART INTEGER)
RETURNS (
  KOD_MAT VARCHAR(8),
  NAIM_MAT VARCHAR(150),
  NAIM_EDM VARCHAR(10),
  CENA DOUBLE PRECISION,
  KOL_VO DOUBLE PRECISION,
  SUMMA DOUBLE PRECISION)
AS
  DECLARE STORED_PRICE DOUBLE PRECISION;
BEGIN
  FOR SELECT TRIM(o.KOD_MAT), SUM(o.KOL_VO), SUM(o.SUMMA), MAX(o.CENA)
        FROM OSTATKY o
        JOIN KART_MAT m ON m.KOD_MAT = o.KOD_MAT
       WHERE o.SKLAD = :P_SKLAD
         AND o.KOD_PART = :P_KOD_PART
         AND o.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
         AND m.KG = :P_KG
       GROUP BY o.KOD_MAT
        PLAN SORT (JOIN (o INDEX (OSTATKY_SKLAD_PERIOD), m INDEX (UQ_KART_MAT_KOD_MAT)))
        INTO :KOD_MAT, :KOL_VO, :SUMMA, :STORED_PRICE
  DO
  BEGIN
    IF (NOT (ZERO_QUANTITY(KOL_VO) AND ZERO_AMOUNT(SUMMA))) THEN
    BEGIN
      CENA = STORED_PRICE;
      IF (NOT ZERO_QUANTITY(KOL_VO)) THEN
        CENA = SUMMA / KOL_VO;
      NAIM_MAT = NULL;
      NAIM_EDM = NULL;
      SELECT TRIM(m.NAIM),
             (SELECT FIRST 1 TRIM(e.NAIM) FROM KART_EDM e WHERE e.KOD = m.KOD_EDM)
        FROM KART_MAT m
       WHERE m.KOD_MAT = :KOD_MAT
        PLAN (m INDEX (UQ_KART_MAT_KOD_MAT))
        INTO :NAIM_MAT, :NAIM_EDM;
      SUSPEND;
    END
  END
END^

SET TERM ; ^

/* The procedures read the tables on behalf of users who may only run them. */
GRANT SELECT ON PRIHOD TO PROCEDURE GET_PRIH_VED_POST;
GRANT SELECT ON KART_POST TO PROCEDURE GET_PRIH_VED_POST;
GRANT SELECT ON KART_MAT TO PROCEDURE GET_PRIH_VED_POST;
GRANT SELECT ON KART_EDM TO PROCEDURE GET_PRIH_VED_POST;
GRANT SELECT ON RASHOD TO PROCEDURE GET_RASH_VED_POL;
GRANT SELECT ON KART_POST TO PROCEDURE GET_RASH_VED_POL;
GRANT SELECT ON KART_MAT TO PROCEDURE GET_RASH_VED_POL;
GRANT SELECT ON KART_EDM TO PROCEDURE GET_RASH_VED_POL;
GRANT SELECT ON OSTATKY TO PROCEDURE GET_OB_VED_OSTAT;
GRANT SELECT ON PRIHOD TO PROCEDURE GET_OB_VED_OSTAT;
GRANT SELECT ON RASHOD TO PROCEDURE GET_OB_VED_OSTAT;
GRANT SELECT ON KART_POST TO PROCEDURE GET_OB_VED_OSTAT;
GRANT SELECT ON KART_MAT TO PROCEDURE GET_OB_VED_OSTAT;
GRANT SELECT ON KART_EDM TO PROCEDURE GET_OB_VED_OSTAT;
GRANT EXECUTE ON FUNCTION ZERO_QUANTITY TO PROCEDURE GET_OB_VED_OSTAT;
GRANT EXECUTE ON FUNCTION ZERO_AMOUNT TO PROCEDURE GET_OB_VED_OSTAT;
GRANT SELECT ON PRIHOD TO PROCEDURE GET_OB_VED_SUM_PR;
GRANT SELECT ON RASHOD TO PROCEDURE GET_OB_VED_SUM_RAS;
GRANT SELECT ON OSTATKY TO PROCEDURE GET_OSTAT_GROUP;
GRANT SELECT ON KART_MAT TO PROCEDURE GET_OSTAT_GROUP;
GRANT SELECT ON KART_EDM TO PROCEDURE GET_OSTAT_GROUP;
GRANT EXECUTE ON FUNCTION ZERO_QUANTITY TO PROCEDURE GET_OSTAT_GROUP;
GRANT EXECUTE ON FUNCTION ZERO_AMOUNT TO PROCEDURE GET_OSTAT_GROUP;

COMMIT;
