/*
  Rows every Torvek database starts with. Each row is matched on its code,
  so running the script again adds no duplicates.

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

UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('001', 'ШТ') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('002', 'М') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('003', 'Т') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('004', 'КГ') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('005', 'М2') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('006', 'М3') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('007', 'Т.ШТ') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('008', 'ШТАП.') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('009', 'РУЛОНЫ') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('010', 'Л') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('011', 'КОМПЛ.') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('012', 'ПАРЫ') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('013', 'ПАЧКИ') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('014', 'ПМ') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('015', 'КМ') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('016', 'БУТЫЛКИ') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('017', 'ЛИСТЫ') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('018', 'БАНКИ') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('019', 'ДЕСЯТКИ') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('020', 'БУЛКИ') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('021', 'БАЛЛОНЫ') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('022', 'СЕКЦИИ') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('023', 'УПАКОВ.') MATCHING (KOD);
UPDATE OR INSERT INTO KART_EDM (KOD, NAIM) VALUES ('024', 'РУБ') MATCHING (KOD);

UPDATE OR INSERT INTO KART_VID_POST (KOD, NAIM) VALUES ('001', 'Склады') MATCHING (KOD);
UPDATE OR INSERT INTO KART_VID_POST (KOD, NAIM) VALUES ('002', 'Подотчетные лица') MATCHING (KOD);
UPDATE OR INSERT INTO KART_VID_POST (KOD, NAIM) VALUES ('003', 'Получатели / поставщики') MATCHING (KOD);

UPDATE OR INSERT INTO KART_PART (KOD_PART, NAIM_PART) VALUES (0, 'Основная часть') MATCHING (KOD_PART);

UPDATE OR INSERT INTO KART_GROUP (NRG, NAIM) VALUES ('999', 'Прочие материалы') MATCHING (NRG);

COMMIT;
