/*
  Rows every Torvek database starts with. Each row is matched on its code and
  added only when missing: the upgrade runs this script again, and a name a
  site has changed stays as the site wrote it. (A union of literals takes the
  width of the longest, hence the TRIM.)

  Counterparty kinds:
    001  warehouses: the warehouse list of the main window shows this kind,
    002  accountable persons: an issue to a counterparty of this kind gets a
         mirrored receipt,
    003  suppliers and recipients: the kind the legacy import gives to the
         counterparties it takes over.
  Units 001-024 are the codes the legacy import maps its unit texts to.
  Group 999 takes the materials the legacy import finds without a group.
  Part 0 is the default part of every stock row.
  The organisation record (SERV_INFO) is not seeded: the settings dialog
  stores it on its first save.
*/

MERGE INTO KART_EDM t
USING (
            SELECT '001' AS KOD, 'ШТ' AS NAIM FROM RDB$DATABASE
  UNION ALL SELECT '002', 'М' FROM RDB$DATABASE
  UNION ALL SELECT '003', 'Т' FROM RDB$DATABASE
  UNION ALL SELECT '004', 'КГ' FROM RDB$DATABASE
  UNION ALL SELECT '005', 'М2' FROM RDB$DATABASE
  UNION ALL SELECT '006', 'М3' FROM RDB$DATABASE
  UNION ALL SELECT '007', 'Т.ШТ' FROM RDB$DATABASE
  UNION ALL SELECT '008', 'ШТАП.' FROM RDB$DATABASE
  UNION ALL SELECT '009', 'РУЛОНЫ' FROM RDB$DATABASE
  UNION ALL SELECT '010', 'Л' FROM RDB$DATABASE
  UNION ALL SELECT '011', 'КОМПЛ.' FROM RDB$DATABASE
  UNION ALL SELECT '012', 'ПАРЫ' FROM RDB$DATABASE
  UNION ALL SELECT '013', 'ПАЧКИ' FROM RDB$DATABASE
  UNION ALL SELECT '014', 'ПМ' FROM RDB$DATABASE
  UNION ALL SELECT '015', 'КМ' FROM RDB$DATABASE
  UNION ALL SELECT '016', 'БУТЫЛКИ' FROM RDB$DATABASE
  UNION ALL SELECT '017', 'ЛИСТЫ' FROM RDB$DATABASE
  UNION ALL SELECT '018', 'БАНКИ' FROM RDB$DATABASE
  UNION ALL SELECT '019', 'ДЕСЯТКИ' FROM RDB$DATABASE
  UNION ALL SELECT '020', 'БУЛКИ' FROM RDB$DATABASE
  UNION ALL SELECT '021', 'БАЛЛОНЫ' FROM RDB$DATABASE
  UNION ALL SELECT '022', 'СЕКЦИИ' FROM RDB$DATABASE
  UNION ALL SELECT '023', 'УПАКОВ.' FROM RDB$DATABASE
  UNION ALL SELECT '024', 'РУБ' FROM RDB$DATABASE
) s ON t.KOD = s.KOD
WHEN NOT MATCHED THEN INSERT (KOD, NAIM) VALUES (s.KOD, TRIM(s.NAIM));

MERGE INTO KART_VID_POST t
USING (
            SELECT '001' AS KOD, 'Склады' AS NAIM FROM RDB$DATABASE
  UNION ALL SELECT '002', 'Подотчетные лица' FROM RDB$DATABASE
  UNION ALL SELECT '003', 'Получатели / поставщики' FROM RDB$DATABASE
) s ON t.KOD = s.KOD
WHEN NOT MATCHED THEN INSERT (KOD, NAIM) VALUES (s.KOD, TRIM(s.NAIM));

MERGE INTO KART_PART t
USING (SELECT 0 AS KOD_PART, 'Основная часть' AS NAIM_PART FROM RDB$DATABASE) s
ON t.KOD_PART = s.KOD_PART
WHEN NOT MATCHED THEN INSERT (KOD_PART, NAIM_PART) VALUES (s.KOD_PART, TRIM(s.NAIM_PART));

MERGE INTO KART_GROUP t
USING (SELECT '999' AS NRG, 'Прочие материалы' AS NAIM FROM RDB$DATABASE) s
ON t.NRG = s.NRG
WHEN NOT MATCHED THEN INSERT (NRG, NAIM) VALUES (s.NRG, TRIM(s.NAIM));

COMMIT;
