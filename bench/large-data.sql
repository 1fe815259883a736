/*
  Large data set for the benchmarks, run on a freshly seeded database.

  The runner binds four parameters: the number of materials, of document
  lines, of months and of warehouses. The months end with the current one.
  Each material is kept at one warehouse (material k at warehouse
  k mod P_WAREHOUSES + 1). The first month opens with balances for seven
  materials in ten. Every later month opens with the closing balances of
  the month before. Each month has the same share of the lines, half of them
  receipts and half issues, in documents of one to eight lines. An issue
  document follows each receipt document of the same warehouse. An issue
  takes at most sixty per cent of what the warehouse holds at that moment
  (opening balance plus the month's receipts less the month's issues so
  far), so no balance ever goes below zero. Issues are priced at the average
  price of the holding. Amounts are whole kopecks.

  The numbers come from a fixed pseudo-random sequence (Park-Miller), so two
  runs with the same parameters in the same month give the same data.

  100 000 materials and 1 000 000 lines over 24 months (10 warehouses) load
  embedded in about two and a quarter minutes with forced writes off, as the
  benchmark loader runs it, and in about four with forced writes on. The page
  cache size matters little.
*/

SET TERM ^ ;

EXECUTE BLOCK (P_MATERIALS INTEGER = ?, P_LINES INTEGER = ?, P_MONTHS INTEGER = ?, P_WAREHOUSES INTEGER = ?)
AS
  DECLARE FUNCTION NEXT_SEED (S DOUBLE PRECISION) RETURNS DOUBLE PRECISION AS
    DECLARE X DOUBLE PRECISION;
  BEGIN
    X = S * 16807;
    RETURN X - 2147483647 * FLOOR(X / 2147483647);
  END
  /* Material number k (from 0): code, warehouse and catalogue price. */
  DECLARE FUNCTION MAT_CODE (K INTEGER) RETURNS VARCHAR(8) AS
  BEGIN
    RETURN CAST(1001 + FLOOR(K / 9999) AS INTEGER)
           || LPAD(CAST(K - 9999 * FLOOR(K / 9999) + 1 AS INTEGER), 4, '0');
  END
  DECLARE FUNCTION MAT_SKLAD (K INTEGER, WAREHOUSES INTEGER) RETURNS VARCHAR(6) AS
  BEGIN
    RETURN LPAD(CAST(MOD(K, WAREHOUSES) + 1 AS INTEGER), 6, '0');
  END
  DECLARE FUNCTION MAT_PRICE (K INTEGER) RETURNS DOUBLE PRECISION AS
  BEGIN
    RETURN 5 + MOD(MOD(K, 49991) * 7919, 49991) / 10.0;
  END
  DECLARE SEED DOUBLE PRECISION = 20010301;
  DECLARE P_FIRST DATE;
  DECLARE P_START DATE;
  DECLARE P_PREV DATE;
  DECLARE DAYS INTEGER;
  DECLARE M INTEGER;
  DECLARE K INTEGER;
  DECLARE W INTEGER;
  DECLARE N_PER_W INTEGER;
  DECLARE KOD_MAT VARCHAR(8);
  DECLARE SKLAD VARCHAR(6);
  DECLARE PARTY VARCHAR(6);
  DECLARE OTVET VARCHAR(6);
  DECLARE Q DOUBLE PRECISION;
  DECLARE S DOUBLE PRECISION;
  DECLARE AVAIL_Q DOUBLE PRECISION;
  DECLARE AVAIL_S DOUBLE PRECISION;
  DECLARE LINES_MONTH INTEGER;
  DECLARE REC_LEFT INTEGER;
  DECLARE ISS_LEFT INTEGER;
  DECLARE DONE INTEGER;
  DECLARE N_LINES INTEGER;
  DECLARE LINE INTEGER;
  DECLARE TRY INTEGER;
  DECLARE DOC INTEGER;
  DECLARE LAST_K INTEGER;
  DECLARE DATE_DOK DATE;
BEGIN
  P_FIRST = CAST('TODAY' AS DATE);
  P_FIRST = P_FIRST - EXTRACT(DAY FROM P_FIRST) + 1;
  P_FIRST = DATEADD(1 - P_MONTHS MONTH TO P_FIRST);

  /* Warehouses, suppliers, shops and accountable persons. */
  W = 1;
  WHILE (W <= P_WAREHOUSES) DO
  BEGIN
    INSERT INTO KART_POST (SKLAD, NAIM, VID_POST)
      VALUES (LPAD(:W, 6, '0'), 'Склад № ' || :W, '001');
    W = W + 1;
  END
  W = 1;
  WHILE (W <= 20) DO
  BEGIN
    INSERT INTO KART_POST (SKLAD, NAIM, VID_POST)
      VALUES ('2' || LPAD(:W, 5, '0'), 'Поставщик № ' || :W, '003');
    INSERT INTO KART_POST (SKLAD, NAIM, VID_POST)
      VALUES ('3' || LPAD(:W, 5, '0'), 'Цех № ' || :W, '003');
    IF (W <= 5) THEN
      INSERT INTO KART_POST (SKLAD, NAIM, VID_POST, DOLGNOST)
        VALUES ('4' || LPAD(:W, 5, '0'), 'Подотчетное лицо № ' || :W, '002', 'Мастер');
    W = W + 1;
  END

  /* Materials. */
  K = 0;
  WHILE (K < P_MATERIALS) DO
  BEGIN
    KOD_MAT = MAT_CODE(K);
    INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_EDM, BLS, CENA, NIMENKL_NUM, KG)
      VALUES (:KOD_MAT,
              CASE MOD(:K, 12)
                WHEN 0 THEN 'Болт М12х80'
                WHEN 1 THEN 'Кабель ВВГ 3х2,5'
                WHEN 2 THEN 'Краска ПФ-115 белая'
                WHEN 3 THEN 'Подшипник 6205'
                WHEN 4 THEN 'Труба стальная 57х3,5'
                WHEN 5 THEN 'Масло моторное М-10Г2к'
                WHEN 6 THEN 'Перчатки х/б с ПВХ'
                WHEN 7 THEN 'Лист стальной 4 мм'
                WHEN 8 THEN 'Фильтр масляный КАМАЗ'
                WHEN 9 THEN 'Электроды МР-3 д4'
                WHEN 10 THEN 'Лампа ДРЛ-250'
                ELSE 'Уголок стальной 50х50х5'
              END || ', арт. ' || :KOD_MAT,
              CASE MOD(:K, 4) WHEN 0 THEN '001' WHEN 1 THEN '002' WHEN 2 THEN '004' ELSE '010' END,
              SUBSTRING(:KOD_MAT FROM 1 FOR 4), MAT_PRICE(:K), CAST(:KOD_MAT AS INTEGER), '999');
    K = K + 1;
  END

  M = 0;
  WHILE (M < P_MONTHS) DO
  BEGIN
    P_START = DATEADD(M MONTH TO P_FIRST);
    DAYS = DATEDIFF(DAY, P_START, DATEADD(1 MONTH TO P_START));

    /* Opening balances. */
    IF (M = 0) THEN
    BEGIN
      K = 0;
      WHILE (K < P_MATERIALS) DO
      BEGIN
        SEED = NEXT_SEED(SEED);
        IF (SEED / 2147483647 < 0.7) THEN
        BEGIN
          SEED = NEXT_SEED(SEED);
          Q = ROUND(10 + 990 * SEED / 2147483647, 3);
          S = ROUND(Q * MAT_PRICE(K), 2);
          KOD_MAT = MAT_CODE(K);
          INSERT INTO OSTATKY (SKLAD, KOD_MAT, BLS, CENA, KOL_VO, SUMMA, OT_PERIOD, KOD_PART)
            VALUES (MAT_SKLAD(:K, :P_WAREHOUSES), :KOD_MAT, SUBSTRING(:KOD_MAT FROM 1 FOR 4),
                    :S / :Q, :Q, :S, :P_START, 0);
        END
        K = K + 1;
      END
    END
    ELSE
      INSERT INTO OSTATKY (SKLAD, KOD_MAT, BLS, CENA, KOL_VO, SUMMA, OT_PERIOD, KOD_PART)
        SELECT t.SKLAD, t.KOD_MAT, SUBSTRING(t.KOD_MAT FROM 1 FOR 4),
               ROUND(SUM(t.S), 2) / ROUND(SUM(t.Q), 3), ROUND(SUM(t.Q), 3), ROUND(SUM(t.S), 2),
               :P_START, 0
          FROM (SELECT o.SKLAD, o.KOD_MAT, o.KOL_VO AS Q, o.SUMMA AS S
                  FROM OSTATKY o WHERE o.OT_PERIOD = :P_PREV AND o.KOD_PART = 0
                UNION ALL
                SELECT r.POLUCH, r.KOD_MAT, r.KOL_VO, r.SUMMA
                  FROM PRIHOD r WHERE r.OT_PERIOD = :P_PREV AND r.KOD_PART = 0
                UNION ALL
                SELECT r.OTPR, r.KOD_MAT, -r.KOL_VO, -r.SUMMA
                  FROM RASHOD r WHERE r.OT_PERIOD = :P_PREV AND r.KOD_PART = 0) t
         GROUP BY t.SKLAD, t.KOD_MAT
        HAVING ROUND(SUM(t.Q), 3) > 0 AND ROUND(SUM(t.S), 2) > 0;

    /* The month's documents. */
    LINES_MONTH = FLOOR(P_LINES / P_MONTHS);
    IF (M < P_LINES - LINES_MONTH * P_MONTHS) THEN
      LINES_MONTH = LINES_MONTH + 1;
    REC_LEFT = LINES_MONTH - FLOOR(LINES_MONTH / 2);
    ISS_LEFT = LINES_MONTH - REC_LEFT;
    DONE = 0;
    DOC = 0;
    WHILE (REC_LEFT > 0 OR ISS_LEFT > 0) DO
    BEGIN
      DOC = DOC + 1;
      SEED = NEXT_SEED(SEED);
      W = FLOOR(P_WAREHOUSES * SEED / 2147483647);
      SKLAD = LPAD(CAST(W + 1 AS INTEGER), 6, '0');
      N_PER_W = FLOOR((P_MATERIALS - W + P_WAREHOUSES - 1) / P_WAREHOUSES);
      DATE_DOK = P_START + FLOOR(DAYS * DONE / LINES_MONTH);
      SEED = NEXT_SEED(SEED);
      N_LINES = 1 + FLOOR(8 * SEED / 2147483647);

      /* Receipt document. */
      SEED = NEXT_SEED(SEED);
      PARTY = '2' || LPAD(CAST(1 + FLOOR(20 * SEED / 2147483647) AS INTEGER), 5, '0');
      LINE = 0;
      WHILE (LINE < N_LINES AND REC_LEFT > 0) DO
      BEGIN
        LINE = LINE + 1;
        SEED = NEXT_SEED(SEED);
        K = W + P_WAREHOUSES * FLOOR(N_PER_W * SEED / 2147483647);
        LAST_K = K;
        KOD_MAT = MAT_CODE(K);
        SEED = NEXT_SEED(SEED);
        Q = ROUND(1 + 199 * SEED / 2147483647, 3);
        SEED = NEXT_SEED(SEED);
        S = ROUND(Q * MAT_PRICE(K) * (0.95 + 0.1 * SEED / 2147483647), 2);
        INSERT INTO PRIHOD (NUM_DOK, DATE_DOK, NUM_DOK_POR, POLUCH, POST, KOD_MAT, KOL_VO,
                            OT_PERIOD, OPER, COR_CH, KOL_VO_FIKTIV, STAV_NDS, CENA, SUMMA, KOD_PART)
          VALUES (:DOC, :DATE_DOK, :LINE, :SKLAD, :PARTY, :KOD_MAT, :Q,
                  :P_START, 1, 6001, :Q, 20, :S / :Q, :S, 0);
        REC_LEFT = REC_LEFT - 1;
        DONE = DONE + 1;
      END

      /* Issue document of the same warehouse. */
      SEED = NEXT_SEED(SEED);
      PARTY = '3' || LPAD(CAST(1 + FLOOR(20 * SEED / 2147483647) AS INTEGER), 5, '0');
      SEED = NEXT_SEED(SEED);
      OTVET = '4' || LPAD(CAST(1 + FLOOR(5 * SEED / 2147483647) AS INTEGER), 5, '0');
      LINE = 0;
      WHILE (LINE < N_LINES AND ISS_LEFT > 0) DO
      BEGIN
        TRY = 0;
        Q = 0;
        WHILE (Q <= 0 AND TRY < 10) DO
        BEGIN
          TRY = TRY + 1;
          SEED = NEXT_SEED(SEED);
          /* Mostly any material of the warehouse; after a few misses the
             last material received, which is always in stock. */
          IF (TRY <= 3) THEN
            K = W + P_WAREHOUSES * FLOOR(N_PER_W * SEED / 2147483647);
          ELSE
            K = LAST_K;
          KOD_MAT = MAT_CODE(K);
          SELECT COALESCE(SUM(o.KOL_VO), 0), COALESCE(SUM(o.SUMMA), 0) FROM OSTATKY o
           WHERE o.SKLAD = :SKLAD AND o.KOD_MAT = :KOD_MAT AND o.KOD_PART = 0 AND o.OT_PERIOD = :P_START
            INTO :AVAIL_Q, :AVAIL_S;
          SELECT :AVAIL_Q + COALESCE(SUM(r.KOL_VO), 0), :AVAIL_S + COALESCE(SUM(r.SUMMA), 0) FROM PRIHOD r
           WHERE r.POLUCH = :SKLAD AND r.KOD_MAT = :KOD_MAT AND r.KOD_PART = 0 AND r.OT_PERIOD = :P_START
            INTO :AVAIL_Q, :AVAIL_S;
          SELECT :AVAIL_Q - COALESCE(SUM(r.KOL_VO), 0), :AVAIL_S - COALESCE(SUM(r.SUMMA), 0) FROM RASHOD r
           WHERE r.OTPR = :SKLAD AND r.KOD_MAT = :KOD_MAT AND r.KOD_PART = 0 AND r.OT_PERIOD = :P_START
            INTO :AVAIL_Q, :AVAIL_S;
          SEED = NEXT_SEED(SEED);
          IF (AVAIL_S > 0) THEN
            Q = TRUNC(AVAIL_Q * (0.1 + 0.5 * SEED / 2147483647), 3);
        END
        /* A holding too small to split ends the document early. */
        IF (Q <= 0) THEN
          LEAVE;
        LINE = LINE + 1;
        S = MINVALUE(ROUND(ROUND(AVAIL_S / AVAIL_Q, 2) * Q, 2), AVAIL_S);
        INSERT INTO RASHOD (NUM_DOK, DATE_DOK, NUM_DOK_POR, OTPR, POLUCH, KOD_MAT, KOL_VO,
                            OPER, OT_PERIOD, COR_CH, KOL_VO_FIKTIV, STAV_NDS, OTVET,
                            CENA, SUMMA, KOD_PART)
          VALUES (:DOC, :DATE_DOK, :LINE, :SKLAD, :PARTY, :KOD_MAT, :Q,
                  1, :P_START, 2001, :Q, 20, :OTVET, :S / :Q, :S, 0);
        ISS_LEFT = ISS_LEFT - 1;
        DONE = DONE + 1;
      END
    END

    P_PREV = P_START;
    M = M + 1;
  END
END^

SET TERM ; ^

COMMIT;

/* Fresh statistics for the indexes the generator filled. */
EXECUTE PROCEDURE RECOMPUTE_INDEX_STATISTICS;

COMMIT;
