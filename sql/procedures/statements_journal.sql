/*
  Journal-order No. 10: the supporting statement ("СПРАВКА") for the item
  "materials" of one period and part, a cross-tab prepared in the
  connection's own work tables (schema.sql: TMP_JO10_MOV, TMP_JO10_COL,
  TMP_JO10, TMP_JO10_2), so two workstations preparing it at once never see
  each other's rows. The workstation runs, in this order, PREPARE_JO10,
  PREPARE_JO10_3, PREPARE_JO10_4 (period start, period end, part) and
  PREPARE_JO10_2, each as a select whose one row says how many rows it
  wrote; then it reads TMP_JO10_2 (the column headings, P_TYPE 0), GET_JO10
  (the body) and GET_JO_1090 (the accounts 1091 to 1096).

  The rule of the statement:
  - Rows. Per balance account (the first four characters of the material
    code): the balance brought into the period (P_TYPE 1); the receipts
    (P_TYPE 2) per correspondent account and supplier; the issues (P_TYPE 3)
    per correspondent account and recipient; the closing balance (P_TYPE 4:
    brought in + received - issued). Amounts only: the statement is one of
    money.
  - Columns. One amount column per holder of stock (every warehouse or
    accountable person that has a balance, a receipt or an issue of the
    period and part), in code order, headed by its name; then the column
    "Итого", the sum over all of them. 28 columns are printed (two parts of
    14): with more than 27 holders the first 26 keep their own columns, the
    27th, "Прочие", sums the rest, and the 28th is "Итого". The columns after
    "Итого" have no heading and no amounts.
  - The accounts 1091 to 1096 (inventory and household supplies) are not in
    the body: their movements form a section of their own, per row kind and
    correspondent account over all those accounts and counterparties.
*/

SET TERM ^ ;

/* Starts the statement of the period P_FROM_PERIOD .. P_TO_PERIOD and part
   P_KOD_PART: empties the work tables and writes the balances brought in
   per balance account and holder. */
CREATE OR ALTER PROCEDURE PREPARE_JO10 (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_KOD_PART INTEGER)
RETURNS (P_ROWS INTEGER)
AS
BEGIN
  DELETE FROM TMP_JO10_MOV;
  DELETE FROM TMP_JO10_COL;
  DELETE FROM TMP_JO10;
  DELETE FROM TMP_JO10_2;
  INSERT INTO TMP_JO10_MOV (P_TYPE, BLS, SKLAD, SUMMA)
    SELECT 1, SUBSTRING(o.KOD_MAT FROM 1 FOR 4), COALESCE(TRIM(o.SKLAD), ''), SUM(o.SUMMA)
      FROM OSTATKY o
     WHERE o.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
       AND o.KOD_PART = :P_KOD_PART
     GROUP BY 2, 3
      PLAN SORT (o INDEX (OSTATKY_PERIOD));
  P_ROWS = ROW_COUNT;
  SUSPEND;
END^

/* The period's receipts per balance account, correspondent account,
   supplier and receiving holder. */
CREATE OR ALTER PROCEDURE PREPARE_JO10_3 (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_KOD_PART INTEGER)
RETURNS (P_ROWS INTEGER)
AS
BEGIN
  DELETE FROM TMP_JO10_MOV WHERE P_TYPE = 2;
  INSERT INTO TMP_JO10_MOV (P_TYPE, BLS, COR_CH, KOD_POST, SKLAD, SUMMA)
    SELECT 2, SUBSTRING(p.KOD_MAT FROM 1 FOR 4), p.COR_CH, TRIM(p.POST),
           COALESCE(TRIM(p.POLUCH), ''), SUM(p.SUMMA)
      FROM PRIHOD p
     WHERE p.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
       AND p.KOD_PART = :P_KOD_PART
     GROUP BY 2, 3, 4, 5
      PLAN SORT (p INDEX (PRIHOD_PERIOD));
  P_ROWS = ROW_COUNT;
  SUSPEND;
END^

/* The period's issues per balance account, correspondent account,
   recipient and sending holder; then the closing balance per balance
   account and holder. */
CREATE OR ALTER PROCEDURE PREPARE_JO10_4 (
  P_FROM_PERIOD DATE,
  P_TO_PERIOD DATE,
  P_KOD_PART INTEGER)
RETURNS (P_ROWS INTEGER)
AS
BEGIN
  DELETE FROM TMP_JO10_MOV WHERE P_TYPE IN (3, 4);
  INSERT INTO TMP_JO10_MOV (P_TYPE, BLS, COR_CH, KOD_POST, SKLAD, SUMMA)
    SELECT 3, SUBSTRING(r.KOD_MAT FROM 1 FOR 4), r.COR_CH, TRIM(r.POLUCH),
           COALESCE(TRIM(r.OTPR), ''), SUM(r.SUMMA)
      FROM RASHOD r
     WHERE r.OT_PERIOD BETWEEN :P_FROM_PERIOD AND :P_TO_PERIOD
       AND r.KOD_PART = :P_KOD_PART
     GROUP BY 2, 3, 4, 5
      PLAN SORT (r INDEX (RASHOD_PERIOD));
  P_ROWS = ROW_COUNT;
  INSERT INTO TMP_JO10_MOV (P_TYPE, BLS, SKLAD, SUMMA)
    SELECT 4, m.BLS, m.SKLAD, SUM(IIF(m.P_TYPE = 3, -m.SUMMA, m.SUMMA))
      FROM TMP_JO10_MOV m
     WHERE m.P_TYPE IN (1, 2, 3)
     GROUP BY m.BLS, m.SKLAD;
  P_ROWS = P_ROWS + ROW_COUNT;
  SUSPEND;
END^

/* Spreads the amounts over the columns: gives every holder its column,
   writes the headings row and the statement's rows, and names their
   counterparties. */
CREATE OR ALTER PROCEDURE PREPARE_JO10_2
RETURNS (P_ROWS INTEGER)
AS
  DECLARE OWN_COLUMNS INTEGER = 27;
  DECLARE HOLDERS INTEGER;
  DECLARE TOTAL_COLUMN INTEGER;
  DECLARE HOLDER VARCHAR(6);
  DECLARE N INTEGER = 0;
BEGIN
  DELETE FROM TMP_JO10_COL;
  DELETE FROM TMP_JO10;
  DELETE FROM TMP_JO10_2;

  /* Each holder's amounts add to its own column (the last own column takes
     all holders that do not fit) and to the total column. */
  SELECT COUNT(DISTINCT m.SKLAD) FROM TMP_JO10_MOV m INTO :HOLDERS;
  TOTAL_COLUMN = MINVALUE(HOLDERS, OWN_COLUMNS);
  FOR SELECT DISTINCT m.SKLAD FROM TMP_JO10_MOV m ORDER BY m.SKLAD INTO :HOLDER
  DO
  BEGIN
    INSERT INTO TMP_JO10_COL (COL_NO, SKLAD) VALUES (MINVALUE(:N, :TOTAL_COLUMN - 1), :HOLDER);
    INSERT INTO TMP_JO10_COL (COL_NO, SKLAD) VALUES (:TOTAL_COLUMN, :HOLDER);
    N = N + 1;
  END

  INSERT INTO TMP_JO10_2 (P_TYPE, HEAD0, HEAD1, HEAD2, HEAD3, HEAD4, HEAD5, HEAD6,
                          HEAD7, HEAD8, HEAD9, HEAD10, HEAD11, HEAD12, HEAD13, HEAD14,
                          HEAD15, HEAD16, HEAD17, HEAD18, HEAD19, HEAD20, HEAD21,
                          HEAD22, HEAD23, HEAD24, HEAD25, HEAD26, HEAD27, HEAD28,
                          HEAD29, HEAD30)
  SELECT 0,
         MAX(IIF(h.COL_NO = 0, h.HEADING, NULL)), MAX(IIF(h.COL_NO = 1, h.HEADING, NULL)),
         MAX(IIF(h.COL_NO = 2, h.HEADING, NULL)), MAX(IIF(h.COL_NO = 3, h.HEADING, NULL)),
         MAX(IIF(h.COL_NO = 4, h.HEADING, NULL)), MAX(IIF(h.COL_NO = 5, h.HEADING, NULL)),
         MAX(IIF(h.COL_NO = 6, h.HEADING, NULL)), MAX(IIF(h.COL_NO = 7, h.HEADING, NULL)),
         MAX(IIF(h.COL_NO = 8, h.HEADING, NULL)), MAX(IIF(h.COL_NO = 9, h.HEADING, NULL)),
         MAX(IIF(h.COL_NO = 10, h.HEADING, NULL)), MAX(IIF(h.COL_NO = 11, h.HEADING, NULL)),
         MAX(IIF(h.COL_NO = 12, h.HEADING, NULL)), MAX(IIF(h.COL_NO = 13, h.HEADING, NULL)),
         MAX(IIF(h.COL_NO = 14, h.HEADING, NULL)), MAX(IIF(h.COL_NO = 15, h.HEADING, NULL)),
         MAX(IIF(h.COL_NO = 16, h.HEADING, NULL)), MAX(IIF(h.COL_NO = 17, h.HEADING, NULL)),
         MAX(IIF(h.COL_NO = 18, h.HEADING, NULL)), MAX(IIF(h.COL_NO = 19, h.HEADING, NULL)),
         MAX(IIF(h.COL_NO = 20, h.HEADING, NULL)), MAX(IIF(h.COL_NO = 21, h.HEADING, NULL)),
         MAX(IIF(h.COL_NO = 22, h.HEADING, NULL)), MAX(IIF(h.COL_NO = 23, h.HEADING, NULL)),
         MAX(IIF(h.COL_NO = 24, h.HEADING, NULL)), MAX(IIF(h.COL_NO = 25, h.HEADING, NULL)),
         MAX(IIF(h.COL_NO = 26, h.HEADING, NULL)), MAX(IIF(h.COL_NO = 27, h.HEADING, NULL)),
         MAX(IIF(h.COL_NO = 28, h.HEADING, NULL)), MAX(IIF(h.COL_NO = 29, h.HEADING, NULL)),
         MAX(IIF(h.COL_NO = 30, h.HEADING, NULL))
    FROM (SELECT c.COL_NO,
                 CASE
                   WHEN c.COL_NO = :TOTAL_COLUMN THEN 'Итого'
                   WHEN :HOLDERS > :OWN_COLUMNS AND c.COL_NO = :OWN_COLUMNS - 1 THEN 'Прочие'
                   ELSE COALESCE(TRIM(k.NAIM), c.SKLAD)
                 END AS HEADING
            FROM TMP_JO10_COL c
            LEFT JOIN KART_POST k ON k.SKLAD = c.SKLAD
          UNION ALL
          SELECT :TOTAL_COLUMN, 'Итого' FROM RDB$DATABASE) h;

  INSERT INTO TMP_JO10 (P_SECTION, P_TYPE, BLS, COR_CH, KOD_POST, HEAD0, HEAD1, HEAD2,
                        HEAD3, HEAD4, HEAD5, HEAD6, HEAD7, HEAD8, HEAD9, HEAD10, HEAD11,
                        HEAD12, HEAD13, HEAD14, HEAD15, HEAD16, HEAD17, HEAD18, HEAD19,
                        HEAD20, HEAD21, HEAD22, HEAD23, HEAD24, HEAD25, HEAD26, HEAD27,
                        HEAD28, HEAD29, HEAD30)
  SELECT m.P_SECTION, m.P_TYPE, m.BLS, m.COR_CH, m.KOD_POST,
         SUM(IIF(c.COL_NO = 0, m.SUMMA, NULL)), SUM(IIF(c.COL_NO = 1, m.SUMMA, NULL)),
         SUM(IIF(c.COL_NO = 2, m.SUMMA, NULL)), SUM(IIF(c.COL_NO = 3, m.SUMMA, NULL)),
         SUM(IIF(c.COL_NO = 4, m.SUMMA, NULL)), SUM(IIF(c.COL_NO = 5, m.SUMMA, NULL)),
         SUM(IIF(c.COL_NO = 6, m.SUMMA, NULL)), SUM(IIF(c.COL_NO = 7, m.SUMMA, NULL)),
         SUM(IIF(c.COL_NO = 8, m.SUMMA, NULL)), SUM(IIF(c.COL_NO = 9, m.SUMMA, NULL)),
         SUM(IIF(c.COL_NO = 10, m.SUMMA, NULL)), SUM(IIF(c.COL_NO = 11, m.SUMMA, NULL)),
         SUM(IIF(c.COL_NO = 12, m.SUMMA, NULL)), SUM(IIF(c.COL_NO = 13, m.SUMMA, NULL)),
         SUM(IIF(c.COL_NO = 14, m.SUMMA, NULL)), SUM(IIF(c.COL_NO = 15, m.SUMMA, NULL)),
         SUM(IIF(c.COL_NO = 16, m.SUMMA, NULL)), SUM(IIF(c.COL_NO = 17, m.SUMMA, NULL)),
         SUM(IIF(c.COL_NO = 18, m.SUMMA, NULL)), SUM(IIF(c.COL_NO = 19, m.SUMMA, NULL)),
         SUM(IIF(c.COL_NO = 20, m.SUMMA, NULL)), SUM(IIF(c.COL_NO = 21, m.SUMMA, NULL)),
         SUM(IIF(c.COL_NO = 22, m.SUMMA, NULL)), SUM(IIF(c.COL_NO = 23, m.SUMMA, NULL)),
         SUM(IIF(c.COL_NO = 24, m.SUMMA, NULL)), SUM(IIF(c.COL_NO = 25, m.SUMMA, NULL)),
         SUM(IIF(c.COL_NO = 26, m.SUMMA, NULL)), SUM(IIF(c.COL_NO = 27, m.SUMMA, NULL)),
         SUM(IIF(c.COL_NO = 28, m.SUMMA, NULL)), SUM(IIF(c.COL_NO = 29, m.SUMMA, NULL)),
         SUM(IIF(c.COL_NO = 30, m.SUMMA, NULL))
    FROM (SELECT IIF(s.BLS BETWEEN '1091' AND '1096', 1, 0) AS P_SECTION, s.P_TYPE,
                 IIF(s.BLS BETWEEN '1091' AND '1096', NULL, s.BLS) AS BLS, s.COR_CH,
                 IIF(s.BLS BETWEEN '1091' AND '1096', NULL, s.KOD_POST) AS KOD_POST,
                 s.SKLAD, s.SUMMA
            FROM TMP_JO10_MOV s) m
    JOIN TMP_JO10_COL c ON c.SKLAD = m.SKLAD
   GROUP BY m.P_SECTION, m.P_TYPE, m.BLS, m.COR_CH, m.KOD_POST;
  P_ROWS = ROW_COUNT;

  UPDATE TMP_JO10 t
     SET t.NAIM_POST = (SELECT TRIM(k.NAIM) FROM KART_POST k WHERE k.SKLAD = t.KOD_POST)
   WHERE t.KOD_POST IS NOT NULL;
  SUSPEND;
END^

SET TERM ; ^

/* The procedures read the stock tables and write the work tables on behalf
   of users who may only run them. */
GRANT SELECT ON OSTATKY TO PROCEDURE PREPARE_JO10;
GRANT SELECT, INSERT, DELETE ON TMP_JO10_MOV TO PROCEDURE PREPARE_JO10;
GRANT DELETE ON TMP_JO10_COL TO PROCEDURE PREPARE_JO10;
GRANT DELETE ON TMP_JO10 TO PROCEDURE PREPARE_JO10;
GRANT DELETE ON TMP_JO10_2 TO PROCEDURE PREPARE_JO10;
GRANT SELECT ON PRIHOD TO PROCEDURE PREPARE_JO10_3;
GRANT SELECT, INSERT, DELETE ON TMP_JO10_MOV TO PROCEDURE PREPARE_JO10_3;
GRANT SELECT ON RASHOD TO PROCEDURE PREPARE_JO10_4;
GRANT SELECT, INSERT, DELETE ON TMP_JO10_MOV TO PROCEDURE PREPARE_JO10_4;
GRANT SELECT ON TMP_JO10_MOV TO PROCEDURE PREPARE_JO10_2;
GRANT SELECT, INSERT, DELETE ON TMP_JO10_COL TO PROCEDURE PREPARE_JO10_2;
GRANT SELECT, INSERT, UPDATE, DELETE ON TMP_JO10 TO PROCEDURE PREPARE_JO10_2;
GRANT INSERT, DELETE ON TMP_JO10_2 TO PROCEDURE PREPARE_JO10_2;
GRANT SELECT ON KART_POST TO PROCEDURE PREPARE_JO10_2;

COMMIT;
