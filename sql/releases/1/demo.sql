/*
  Demo workstation, run on a freshly seeded database.

  An engineering plant with four warehouses, its suppliers, its shops and
  three accountable persons, a catalogue of about three hundred materials,
  the balances brought into the current month and a month of receipts and
  issues. Every stock row belongs to the current month (its first day is
  worked out from today's date) and to part 0.

  The numbers come from a fixed pseudo-random sequence (Park-Miller, seeded
  per block), so two demo databases differ only in their month. Amounts are
  whole kopecks, prices are amount / quantity, and no warehouse ever issues
  more of a material than its opening balance plus the month's receipts.
*/

/* ---------------------------------------------------------------------------
   Catalogues
   ------------------------------------------------------------------------ */

INSERT INTO KART_GROUP (NRG, NAIM) VALUES ('001', 'Металлопрокат');
INSERT INTO KART_GROUP (NRG, NAIM) VALUES ('002', 'Метизы и сварочные материалы');
INSERT INTO KART_GROUP (NRG, NAIM) VALUES ('003', 'Горюче-смазочные материалы');
INSERT INTO KART_GROUP (NRG, NAIM) VALUES ('004', 'Запасные части');
INSERT INTO KART_GROUP (NRG, NAIM) VALUES ('005', 'Электротехнические материалы');
INSERT INTO KART_GROUP (NRG, NAIM) VALUES ('006', 'Лакокрасочные материалы');
INSERT INTO KART_GROUP (NRG, NAIM) VALUES ('007', 'Хозяйственные товары');
INSERT INTO KART_GROUP (NRG, NAIM) VALUES ('008', 'Строительные материалы');
INSERT INTO KART_GROUP (NRG, NAIM) VALUES ('009', 'Канцелярские товары');
INSERT INTO KART_GROUP (NRG, NAIM) VALUES ('010', 'Спецодежда и средства защиты');
INSERT INTO KART_GROUP (NRG, NAIM) VALUES ('011', 'Твердое топливо');
INSERT INTO KART_GROUP (NRG, NAIM) VALUES ('012', 'Инструмент');

INSERT INTO KART_COUNTRY (KOD, NAIM) VALUES ('112', 'Беларусь');
INSERT INTO KART_COUNTRY (KOD, NAIM) VALUES ('156', 'Китай');
INSERT INTO KART_COUNTRY (KOD, NAIM) VALUES ('276', 'Германия');
INSERT INTO KART_COUNTRY (KOD, NAIM) VALUES ('398', 'Казахстан');
INSERT INTO KART_COUNTRY (KOD, NAIM) VALUES ('643', 'Россия');

INSERT INTO KART_OBJECTS (KOD, NAIM) VALUES ('001', 'Капитальный ремонт котельной');
INSERT INTO KART_OBJECTS (KOD, NAIM) VALUES ('002', 'Текущий ремонт здания механического цеха');
INSERT INTO KART_OBJECTS (KOD, NAIM) VALUES ('003', 'Содержание автотранспорта');
INSERT INTO KART_OBJECTS (KOD, NAIM) VALUES ('004', 'Ремонт электросетей и подстанций');
INSERT INTO KART_OBJECTS (KOD, NAIM) VALUES ('005', 'Благоустройство территории');

INSERT INTO KART_VID_POST (KOD, NAIM) VALUES ('004', 'Подразделения предприятия');

INSERT INTO KART_POST (SKLAD, NAIM, VID_D, EMAIL, VID_POST, DESCRIPTION, DOLGNOST)
  VALUES ('000001', 'Центральный склад', 1, 'sklad1@zmz.example', '001', 'Метизы, электротехника, лакокраска, хозтовары, инструмент, спецодежда', NULL);
INSERT INTO KART_POST (SKLAD, NAIM, VID_D, EMAIL, VID_POST, DESCRIPTION, DOLGNOST)
  VALUES ('000002', 'Склад ГСМ', 1, 'gsm@zmz.example', '001', 'Топливо, масла и смазки', NULL);
INSERT INTO KART_POST (SKLAD, NAIM, VID_D, EMAIL, VID_POST, DESCRIPTION, DOLGNOST)
  VALUES ('000003', 'Склад запасных частей', 1, 'zap@zmz.example', '001', 'Запасные части к автотранспорту и оборудованию', NULL);
INSERT INTO KART_POST (SKLAD, NAIM, VID_D, EMAIL, VID_POST, DESCRIPTION, DOLGNOST)
  VALUES ('000004', 'Склад строительных материалов', 1, 'stroy@zmz.example', '001', 'Металлопрокат и строительные материалы', NULL);

INSERT INTO KART_POST (SKLAD, NAIM, VID_POST, DOLGNOST) VALUES ('400001', 'Петров Иван Васильевич', '002', 'Мастер участка');
INSERT INTO KART_POST (SKLAD, NAIM, VID_POST, DOLGNOST) VALUES ('400002', 'Кузнецова Анна Сергеевна', '002', 'Кладовщик');
INSERT INTO KART_POST (SKLAD, NAIM, VID_POST, DOLGNOST) VALUES ('400003', 'Сидоров Николай Петрович', '002', 'Механик автотранспортного участка');

/* Suppliers: the second digit of the code is the warehouse they deliver to. */
INSERT INTO KART_POST (SKLAD, NAIM, VID_POST, EMAIL) VALUES ('210001', 'ООО «ЭлектроКомплект»', '003', 'sale@elcomplekt.example');
INSERT INTO KART_POST (SKLAD, NAIM, VID_POST, EMAIL) VALUES ('210002', 'ООО «Хозторг»', '003', 'info@hoztorg.example');
INSERT INTO KART_POST (SKLAD, NAIM, VID_POST, EMAIL) VALUES ('210003', 'ИП Соколов А. В.', '003', NULL);
INSERT INTO KART_POST (SKLAD, NAIM, VID_POST, EMAIL) VALUES ('220001', 'АО «Нефтепродукт-Сервис»', '003', 'opt@nps.example');
INSERT INTO KART_POST (SKLAD, NAIM, VID_POST, EMAIL) VALUES ('220002', 'ООО «ТопливоСнаб»', '003', NULL);
INSERT INTO KART_POST (SKLAD, NAIM, VID_POST, EMAIL) VALUES ('230001', 'ООО «Автодеталь»', '003', 'zakaz@avtodetal.example');
INSERT INTO KART_POST (SKLAD, NAIM, VID_POST, EMAIL) VALUES ('230002', 'ООО «Подшипник-Центр»', '003', NULL);
INSERT INTO KART_POST (SKLAD, NAIM, VID_POST, EMAIL) VALUES ('240001', 'ООО «МеталлТорг»', '003', 'metall@mtorg.example');
INSERT INTO KART_POST (SKLAD, NAIM, VID_POST, EMAIL) VALUES ('240002', 'ООО «Стройресурс»', '003', NULL);

INSERT INTO KART_POST (SKLAD, NAIM, VID_POST) VALUES ('300001', 'Механический цех № 1', '004');
INSERT INTO KART_POST (SKLAD, NAIM, VID_POST) VALUES ('300002', 'Сборочный цех № 2', '004');
INSERT INTO KART_POST (SKLAD, NAIM, VID_POST) VALUES ('300003', 'Ремонтно-механический цех', '004');
INSERT INTO KART_POST (SKLAD, NAIM, VID_POST) VALUES ('300004', 'Автотранспортный участок', '004');
INSERT INTO KART_POST (SKLAD, NAIM, VID_POST) VALUES ('300005', 'Энергоцех', '004');
INSERT INTO KART_POST (SKLAD, NAIM, VID_POST) VALUES ('300006', 'Административно-хозяйственный отдел', '004');

INSERT INTO SERV_INFO (
  STR_PODR_NAIM_ORG, NAIM_ORG, STR_PODR_ADDR, STR_PODR_PHONE, STR_PODR_CITY,
  STR_PODR_INN, BOSS, GL_BUH, STR_PODR_VID_D, VID_D, RAS_CHET, BANK_RAS_CHET,
  DATA_BEG_INV, DATA_END_INV, OSNOVAN, PREDSEDAT_KOM, DOL_PRED,
  CHLEN1, CHLEN2, CHLEN3, CHLEN4, DOL1, DOL2, DOL3, DOL4,
  NUM_PRIKAZ, DATE_PRIKAZ)
VALUES (
  'Отдел материально-технического снабжения', 'ООО «Заречный механический завод»',
  'ул. Заводская, д. 12', '(8412) 55-20-17', 'г. Заречный',
  '5838012345', 'Ковалев Андрей Михайлович', 'Смирнова Ольга Николаевна', 1, 1,
  '40702810912340000417', 'АО «Заречный коммерческий банк», г. Заречный',
  NULL, NULL, 'приказ, постановление, распоряжение', 'Лебедев Виктор Алексеевич', 'Главный инженер',
  'Орлова Марина Юрьевна', 'Григорьев Павел Сергеевич', 'Федорова Елена Ивановна', NULL,
  'Бухгалтер', 'Начальник отдела снабжения', 'Экономист', NULL,
  '45-к', NULL);

/* ---------------------------------------------------------------------------
   Materials: every family expands into the combinations of its two lists
   ({a} and {b} in the name). The code is the balance account followed by a
   running number within the account. NORMA_Z, the stock norm, is the usual
   quantity of one delivery: the stock block below works from it.
   ------------------------------------------------------------------------ */

SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE FUNCTION ITEM_COUNT (L VARCHAR(400)) RETURNS INTEGER AS
  BEGIN
    IF (L = '') THEN RETURN 1;
    RETURN CHAR_LENGTH(L) - CHAR_LENGTH(REPLACE(L, ';', '')) + 1;
  END
  DECLARE FUNCTION ITEM (L VARCHAR(400), K INTEGER) RETURNS VARCHAR(100) AS
    DECLARE P INTEGER;
  BEGIN
    L = L || ';';
    WHILE (K > 1) DO
    BEGIN
      L = SUBSTRING(L FROM POSITION(';' IN L) + 1);
      K = K - 1;
    END
    P = POSITION(';' IN L);
    RETURN SUBSTRING(L FROM 1 FOR P - 1);
  END
  DECLARE BLS VARCHAR(4);
  DECLARE KG VARCHAR(3);
  DECLARE EDM VARCHAR(3);
  DECLARE TMPL VARCHAR(100);
  DECLARE LA VARCHAR(400);
  DECLARE LB VARCHAR(400);
  DECLARE PRICE DOUBLE PRECISION;
  DECLARE QTY DOUBLE PRECISION;
  DECLARE COUNTRY VARCHAR(3);
  DECLARE LIFE INTEGER;
  DECLARE IA INTEGER;
  DECLARE IB INTEGER;
  DECLARE SERIAL INTEGER;
  DECLARE KOD VARCHAR(8);
BEGIN
  FOR SELECT BLS, KG, EDM, TMPL, LA, LB, PRICE, QTY, COUNTRY, LIFE FROM (
        SELECT CAST('1001' AS VARCHAR(4)) AS BLS, CAST('002' AS VARCHAR(3)) AS KG, CAST('001' AS VARCHAR(3)) AS EDM,
               CAST('Болт М{a}х{b}' AS VARCHAR(100)) AS TMPL, CAST('8;10;12;16;20' AS VARCHAR(400)) AS LA,
               CAST('40;60;80;100' AS VARCHAR(400)) AS LB, CAST(4.5 AS DOUBLE PRECISION) AS PRICE,
               CAST(200 AS DOUBLE PRECISION) AS QTY, CAST('643' AS VARCHAR(3)) AS COUNTRY, CAST(NULL AS INTEGER) AS LIFE
          FROM RDB$DATABASE
        UNION ALL SELECT '1001', '002', '001', 'Гайка М{a}', '8;10;12;16;20;24', '', 1.6, 300, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '002', '001', 'Шайба {a}', '8;10;12;16;20', '', 0.7, 400, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '002', '004', 'Шуруп {a}', '3,5х25;4х40;5х60;6х80', '', 210, 25, '156', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '002', '004', 'Гвозди строительные {a}', '2х40;3х70;4х100;5х150', '', 115, 50, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '002', '001', 'Анкерный болт {a}', 'М10х100;М12х120;М16х160', '', 38, 100, '156', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '002', '001', 'Хомут червячный {a} мм', '16-25;20-32;32-50', '', 22, 100, '156', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '002', '004', 'Электроды {a} д{b}', 'МР-3;УОНИ-13/55', '3;4', 260, 40, '643', 24 FROM RDB$DATABASE
        UNION ALL SELECT '1001', '002', '004', 'Проволока вязальная {a} мм', '1,2;1,6;2', '', 120, 30, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '001', '003', 'Уголок стальной {a}', '32х32х4;40х40х4;50х50х5;63х63х6;75х75х6', '', 78000, 2, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '001', '003', 'Швеллер {a}П', '8;10;12;14;16', '', 82000, 2, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '001', '002', 'Труба стальная {a}', '57х3,5;76х3,5;89х4;108х4;159х4,5', '', 420, 60, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '001', '003', 'Лист стальной {a} мм', '2;3;4;5;8;10', '', 86000, 1.5, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '001', '003', 'Арматура А500С д{a}', '10;12;14;16;20', '', 71000, 3, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '001', '003', 'Круг стальной {a} мм', '10;16;20;30;40', '', 90000, 1, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '001', '002', 'Трос стальной {a} мм', '6;8;10;12', '', 95, 100, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '001', '002', 'Цепь сварная {a} мм', '6;8;10', '', 180, 50, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '001', '005', 'Профнастил {a}', 'С8;С20;НС35', '', 520, 80, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '001', '005', 'Сетка {a}', 'рабица 50х50;сварная 50х50х3', '', 140, 60, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '008', '003', 'Цемент {a}', 'М400;М500', '', 6800, 5, '643', 6 FROM RDB$DATABASE
        UNION ALL SELECT '1001', '008', '001', 'Кирпич {a}', 'керамический М150;силикатный М150;огнеупорный ШБ-5', '', 16, 2000, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '008', '006', 'Песок {a}', 'строительный;карьерный', '', 650, 20, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '008', '006', 'Доска обрезная {a} мм', '25х100;25х150;40х150;50х150', '', 14500, 3, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '008', '006', 'Брус {a} мм', '100х100;150х150', '', 15500, 3, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '008', '009', 'Рубероид {a}', 'РКП-350;РКК-400', '', 520, 40, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '008', '017', 'Шифер {a}-волновой', '7;8', '', 310, 100, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '008', '001', 'Кран шаровой {a}', 'Ду15;Ду20;Ду25;Ду32;Ду50', '', 450, 10, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '008', '001', 'Задвижка 30с41нж {a}', 'Ду50;Ду80;Ду100', '', 9800, 2, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '008', '002', 'Труба ПНД {a} мм', '20;32;50;110', '', 45, 100, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1001', '001', '001', 'Отвод стальной 90° {a}', '57;76;89;108;159', '', 95, 20, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1003', '003', '010', 'Бензин {a}', 'АИ-92;АИ-95', '', 48.5, 3000, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1003', '003', '010', 'Дизельное топливо {a}', 'летнее;зимнее', '', 58, 5000, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1003', '003', '010', 'Масло моторное {a}', 'М-8В;М-10Г2к;SAE 10W-40;SAE 15W-40', '', 165, 200, '643', 36 FROM RDB$DATABASE
        UNION ALL SELECT '1003', '003', '010', 'Масло трансмиссионное {a}', 'ТАП-15В;ТАД-17и', '', 140, 100, '643', 36 FROM RDB$DATABASE
        UNION ALL SELECT '1003', '003', '010', 'Масло гидравлическое {a}', 'МГЕ-46В;ВМГЗ', '', 150, 150, '643', 36 FROM RDB$DATABASE
        UNION ALL SELECT '1003', '003', '004', 'Смазка {a}', 'Литол-24;Солидол Ж;ЦИАТИМ-201;графитная', '', 190, 40, '643', 60 FROM RDB$DATABASE
        UNION ALL SELECT '1003', '003', '010', 'Антифриз {a}', 'ОЖ-40;ОЖ-65', '', 95, 100, '643', 36 FROM RDB$DATABASE
        UNION ALL SELECT '1003', '011', '003', 'Уголь каменный {a}', 'ДПК;АО', '', 7400, 20, '398', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1005', '004', '001', 'Подшипник {a}', '6202;6204;6205;6206;6305;7208;180205', '', 240, 20, '156', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1005', '004', '001', 'Фильтр {a} {b}', 'масляный;воздушный;топливный', 'КАМАЗ;ЗИЛ-130;ГАЗ-3307;МТЗ-80', 380, 12, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1005', '004', '001', 'Ремень клиновой {a}', 'А-1000;А-1250;Б-1600;Б-2000;В-2500', '', 210, 10, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1005', '004', '001', 'Свеча зажигания {a}', 'А17ДВ;А11', '', 95, 24, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1005', '004', '001', 'Аккумулятор {a}', '6СТ-60;6СТ-90;6СТ-190', '', 6500, 2, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1005', '004', '001', 'Шина {a}', '260-508;320-508;9,00R20', '', 14800, 4, '112', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1005', '004', '011', 'Колодки тормозные {a}', 'КАМАЗ;ГАЗ-3307', '', 1900, 4, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1005', '004', '001', 'Манжета {a}', '1.2-35х58;1.2-45х65;1.2-60х85', '', 45, 20, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1005', '004', '001', 'Насос шестеренный {a}', 'НШ-32;НШ-50;НШ-100', '', 5200, 2, '112', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1005', '004', '001', 'Стартер {a}', 'СТ-142;СТ-230', '', 9800, 1, '112', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1005', '004', '001', 'Генератор {a}', 'Г-250;Г-273', '', 8700, 1, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1005', '004', '011', 'Прокладка ГБЦ {a}', 'КАМАЗ;ЗИЛ-130;ГАЗ-53', '', 650, 4, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '005', '002', 'Кабель {a} {b}', 'ВВГ;АВВГ;КГ', '2х1,5;3х1,5;3х2,5;4х4;4х10', 58, 200, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '005', '002', 'Провод {a} {b}', 'ПВ-1;ПВС', '1,5;2,5;4', 32, 300, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '005', '001', 'Лампа {a}', 'ДРЛ-250;ДРЛ-400;ЛБ-36;накаливания 60 Вт;накаливания 100 Вт', '', 180, 30, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '005', '001', 'Выключатель автоматический {a}', 'ВА47-29 1п 16А;ВА47-29 3п 25А;ВА47-29 3п 63А', '', 420, 10, '156', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '005', '004', 'Изолента {a}', 'ПВХ синяя;ПВХ черная;х/б', '', 310, 10, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '006', '004', 'Краска {a} {b}', 'ПФ-115;МА-15', 'белая;серая;зеленая;синяя;красная;черная', 190, 50, '643', 24 FROM RDB$DATABASE
        UNION ALL SELECT '1006', '006', '004', 'Эмаль {a}', 'ХВ-124 серая;КО-811 черная', '', 260, 30, '643', 12 FROM RDB$DATABASE
        UNION ALL SELECT '1006', '006', '004', 'Грунтовка ГФ-021 {a}', 'серая;красно-коричневая', '', 170, 40, '643', 12 FROM RDB$DATABASE
        UNION ALL SELECT '1006', '006', '010', 'Растворитель {a}', '646;Р-4;уайт-спирит', '', 120, 60, '643', 24 FROM RDB$DATABASE
        UNION ALL SELECT '1006', '006', '004', 'Олифа {a}', 'натуральная;оксоль', '', 150, 30, '643', 12 FROM RDB$DATABASE
        UNION ALL SELECT '1006', '009', '013', 'Бумага офисная {a}', 'А4;А3', '', 320, 40, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '009', '001', 'Ручка шариковая {a}', 'синяя;черная', '', 18, 100, '156', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '009', '001', 'Папка {a}', 'скоросшиватель;регистратор 75 мм', '', 95, 50, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '010', '012', 'Перчатки {a}', 'х/б с ПВХ;резиновые;брезентовые', '', 35, 200, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '010', '011', 'Костюм {a}', 'х/б рабочий;утепленный;сварщика', '', 2400, 10, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '010', '012', 'Сапоги {a}', 'кирзовые;резиновые', '', 1300, 10, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '010', '001', 'Каска защитная {a}', 'белая;оранжевая', '', 450, 10, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '010', '001', 'Очки защитные {a}', 'открытые;закрытые', '', 160, 20, '156', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '007', '001', 'Мыло {a}', 'хозяйственное 72%;туалетное', '', 42, 100, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '007', '004', 'Ветошь обтирочная {a}', 'х/б;трикотажная', '', 85, 50, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '007', '001', 'Ведро {a}', 'оцинкованное 12 л;пластмассовое 10 л', '', 280, 10, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '007', '001', 'Лопата {a}', 'штыковая;совковая;снеговая', '', 390, 10, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '007', '001', 'Щетка {a}', 'сметка;половая', '', 120, 20, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '012', '001', 'Сверло по металлу {a} мм', '4;6;8;10;12;14', '', 65, 20, '156', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '012', '001', 'Круг отрезной {a}', '125х1,2;180х1,8;230х2,5', '', 48, 50, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '012', '001', 'Напильник {a}', 'плоский 200 мм;круглый 200 мм;трехгранный 150 мм', '', 180, 10, '643', NULL FROM RDB$DATABASE
        UNION ALL SELECT '1006', '012', '001', 'Полотно ножовочное {a}', 'по металлу;по дереву', '', 35, 50, '643', NULL FROM RDB$DATABASE
      )
      INTO :BLS, :KG, :EDM, :TMPL, :LA, :LB, :PRICE, :QTY, :COUNTRY, :LIFE
  DO
  BEGIN
    SELECT COALESCE(MAX(CAST(SUBSTRING(m.KOD_MAT FROM 5 FOR 4) AS INTEGER)), 0)
      FROM KART_MAT m WHERE m.BLS = :BLS
      INTO :SERIAL;
    IA = 1;
    WHILE (IA <= ITEM_COUNT(LA)) DO
    BEGIN
      IB = 1;
      WHILE (IB <= ITEM_COUNT(LB)) DO
      BEGIN
        SERIAL = SERIAL + 1;
        KOD = BLS || LPAD(SERIAL, 4, '0');
        INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_EDM, BLS, CENA, NIMENKL_NUM,
                              SROK_GODN, NORMA_Z, KG, KOD_COUNTRY)
          VALUES (:KOD,
                  TRIM(REPLACE(REPLACE(:TMPL, '{a}', ITEM(:LA, :IA)), '{b}', ITEM(:LB, :IB))),
                  :EDM, :BLS,
                  ROUND(:PRICE * (1 + 0.12 * (:IA - 1)) * (1 + 0.08 * (:IB - 1)), 2),
                  CAST(:KOD AS INTEGER), :LIFE, :QTY, :KG, :COUNTRY);
        IB = IB + 1;
      END
      IA = IA + 1;
    END
  END
END^

SET TERM ; ^

COMMIT;

/* ---------------------------------------------------------------------------
   Balances brought into the current month and the month's documents.
   Each material is kept at one warehouse, chosen by its group. Receipts come
   from the suppliers of that warehouse. Issues go to the plant's shops with
   one of the accountable persons responsible for the delivery.
   ------------------------------------------------------------------------ */

SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE FUNCTION NEXT_SEED (S DOUBLE PRECISION) RETURNS DOUBLE PRECISION AS
    DECLARE X DOUBLE PRECISION;
  BEGIN
    X = S * 16807;
    RETURN X - 2147483647 * FLOOR(X / 2147483647);
  END
  DECLARE FUNCTION HOME_SKLAD (KG VARCHAR(3)) RETURNS VARCHAR(6) AS
  BEGIN
    RETURN CASE
             WHEN KG IN ('003', '011') THEN '000002'
             WHEN KG = '004' THEN '000003'
             WHEN KG IN ('001', '008') THEN '000004'
             ELSE '000001'
           END;
  END
  /* Quantities of whole-piece units are integers; tonnes and cubic metres
     carry three decimals, the rest one. */
  DECLARE FUNCTION QTY_DECIMALS (EDM VARCHAR(3)) RETURNS INTEGER AS
  BEGIN
    IF (EDM IN ('001', '009', '011', '012', '013', '017')) THEN RETURN 0;
    IF (EDM IN ('003', '006')) THEN RETURN 3;
    RETURN 1;
  END
  /* Expense account of the shop that receives an issue. */
  DECLARE FUNCTION EXPENSE_ACCOUNT (POLUCH VARCHAR(6)) RETURNS INTEGER AS
  BEGIN
    RETURN CASE
             WHEN POLUCH IN ('300001', '300002') THEN 2001
             WHEN POLUCH = '300006' THEN 2601
             ELSE 2301
           END;
  END
  DECLARE SEED DOUBLE PRECISION = 19790415;
  DECLARE P_START DATE;
  DECLARE DAYS INTEGER;
  DECLARE SKLAD VARCHAR(6);
  DECLARE KOD_MAT VARCHAR(8);
  DECLARE BLS VARCHAR(4);
  DECLARE EDM VARCHAR(3);
  DECLARE PRICE DOUBLE PRECISION;
  DECLARE NORM DOUBLE PRECISION;
  DECLARE Q DOUBLE PRECISION;
  DECLARE S DOUBLE PRECISION;
  DECLARE AVAIL_Q DOUBLE PRECISION;
  DECLARE AVAIL_S DOUBLE PRECISION;
  DECLARE N_MAT INTEGER;
  DECLARE N_PARTY INTEGER;
  DECLARE N_DOCS INTEGER;
  DECLARE N_LINES INTEGER;
  DECLARE DOC INTEGER;
  DECLARE LINE INTEGER;
  DECLARE TRY INTEGER;
  DECLARE PARTY VARCHAR(6);
  DECLARE OTVET VARCHAR(6);
  DECLARE OBJ VARCHAR(3);
  DECLARE DATE_DOK DATE;
  DECLARE DOC_BASE INTEGER = 0;
  DECLARE NUM_DOK INTEGER;
BEGIN
  P_START = CAST('TODAY' AS DATE);
  P_START = P_START - EXTRACT(DAY FROM P_START) + 1;
  DAYS = DATEDIFF(DAY, P_START, DATEADD(1 MONTH TO P_START));

  /* Opening balances: three materials in four are in stock. */
  FOR SELECT m.KOD_MAT, m.BLS, m.KOD_EDM, m.CENA, m.NORMA_Z, HOME_SKLAD(m.KG)
        FROM KART_MAT m
       ORDER BY m.KOD_MAT
        INTO :KOD_MAT, :BLS, :EDM, :PRICE, :NORM, :SKLAD
  DO
  BEGIN
    SEED = NEXT_SEED(SEED);
    IF (SEED / 2147483647 < 0.75) THEN
    BEGIN
      SEED = NEXT_SEED(SEED);
      Q = MAXVALUE(ROUND(NORM * (0.2 + 1.6 * SEED / 2147483647), QTY_DECIMALS(EDM)), 1);
      SEED = NEXT_SEED(SEED);
      S = ROUND(Q * PRICE * (0.9 + 0.1 * SEED / 2147483647), 2);
      SEED = NEXT_SEED(SEED);
      INSERT INTO OSTATKY (SKLAD, KOD_MAT, BLS, CENA, KOL_VO, PLACE_STELL, PLACE_CELL,
                           SUMMA, OT_PERIOD, KOD_PART)
        VALUES (:SKLAD, :KOD_MAT, :BLS, :S / :Q, :Q,
                CAST(CAST(1 + FLOOR(12 * :SEED / 2147483647) AS INTEGER) AS VARCHAR(2)),
                CAST(CAST(1 + FLOOR(40 * :SEED / 2147483647) AS INTEGER) AS VARCHAR(2)),
                :S, :P_START, 0);
    END
  END

  /* Receipts: 6 to 10 documents per warehouse, 1 to 6 lines each. */
  FOR SELECT p.SKLAD FROM KART_POST p WHERE p.VID_POST = '001' ORDER BY p.SKLAD INTO :SKLAD
  DO
  BEGIN
    SELECT COUNT(*) FROM KART_MAT m WHERE HOME_SKLAD(m.KG) = :SKLAD INTO :N_MAT;
    SELECT COUNT(*) FROM KART_POST p
     WHERE p.VID_POST = '003' AND p.SKLAD STARTING WITH '2' || SUBSTRING(:SKLAD FROM 6 FOR 1)
      INTO :N_PARTY;
    SEED = NEXT_SEED(SEED);
    N_DOCS = 6 + FLOOR(5 * SEED / 2147483647);
    DOC = 1;
    WHILE (DOC <= N_DOCS) DO
    BEGIN
      SEED = NEXT_SEED(SEED);
      SELECT FIRST 1 SKIP (CAST(FLOOR(:N_PARTY * :SEED / 2147483647) AS INTEGER)) p.SKLAD
        FROM KART_POST p
       WHERE p.VID_POST = '003' AND p.SKLAD STARTING WITH '2' || SUBSTRING(:SKLAD FROM 6 FOR 1)
       ORDER BY p.SKLAD
        INTO :PARTY;
      NUM_DOK = DOC_BASE + DOC;
      DATE_DOK = P_START + FLOOR((DOC - 1) * DAYS / N_DOCS);
      SEED = NEXT_SEED(SEED);
      N_LINES = 1 + FLOOR(6 * SEED / 2147483647);
      LINE = 1;
      WHILE (LINE <= N_LINES) DO
      BEGIN
        SEED = NEXT_SEED(SEED);
        SELECT FIRST 1 SKIP (CAST(FLOOR(:N_MAT * :SEED / 2147483647) AS INTEGER)) m.KOD_MAT, m.BLS, m.KOD_EDM, m.CENA, m.NORMA_Z
          FROM KART_MAT m
         WHERE HOME_SKLAD(m.KG) = :SKLAD
         ORDER BY m.KOD_MAT
          INTO :KOD_MAT, :BLS, :EDM, :PRICE, :NORM;
        SEED = NEXT_SEED(SEED);
        Q = MAXVALUE(ROUND(NORM * (0.3 + 1.4 * SEED / 2147483647), QTY_DECIMALS(EDM)), 1);
        SEED = NEXT_SEED(SEED);
        S = ROUND(Q * PRICE * (0.95 + 0.1 * SEED / 2147483647), 2);
        INSERT INTO PRIHOD (NUM_DOK, DATE_DOK, NUM_DOK_POR, POLUCH, POST, KOD_MAT, KOL_VO,
                            OT_PERIOD, OPER, COR_CH, NUM_SOPR_DOK, NUM_PLAT_DOK,
                            KOL_VO_FIKTIV, STAV_NDS, CENA, SUMMA, KOD_PART)
          VALUES (:NUM_DOK, :DATE_DOK, :LINE, :SKLAD, :PARTY, :KOD_MAT, :Q,
                  :P_START, 1, 6001, 'ТН-' || CAST(1200 + 37 * :NUM_DOK AS INTEGER),
                  'п/п ' || CAST(300 + 11 * :NUM_DOK AS INTEGER),
                  :Q, 20, :S / :Q, :S, 0);
        LINE = LINE + 1;
      END
      DOC = DOC + 1;
    END
    DOC_BASE = DOC_BASE + 100;
  END

  /* Issues: 8 to 14 documents per warehouse, 1 to 5 lines each, never more
     than the warehouse holds: the opening balance plus the month's receipts
     less what has been issued so far. */
  DOC_BASE = 0;
  FOR SELECT p.SKLAD FROM KART_POST p WHERE p.VID_POST = '001' ORDER BY p.SKLAD INTO :SKLAD
  DO
  BEGIN
    SELECT COUNT(*) FROM KART_MAT m WHERE HOME_SKLAD(m.KG) = :SKLAD INTO :N_MAT;
    SEED = NEXT_SEED(SEED);
    N_DOCS = 8 + FLOOR(7 * SEED / 2147483647);
    DOC = 1;
    WHILE (DOC <= N_DOCS) DO
    BEGIN
      SEED = NEXT_SEED(SEED);
      PARTY = '30000' || CAST(1 + FLOOR(6 * SEED / 2147483647) AS INTEGER);
      SEED = NEXT_SEED(SEED);
      OTVET = '40000' || CAST(1 + FLOOR(3 * SEED / 2147483647) AS INTEGER);
      SEED = NEXT_SEED(SEED);
      OBJ = NULL;
      IF (PARTY IN ('300003', '300004', '300005', '300006') AND SEED / 2147483647 < 0.6) THEN
        OBJ = CASE PARTY
                WHEN '300004' THEN '003'
                WHEN '300005' THEN '004'
                WHEN '300006' THEN '005'
                ELSE '00' || CAST(1 + FLOOR(2 * SEED / 2147483647) AS INTEGER)
              END;
      NUM_DOK = DOC_BASE + DOC;
      DATE_DOK = P_START + FLOOR((DOC - 1) * DAYS / N_DOCS);
      SEED = NEXT_SEED(SEED);
      N_LINES = 1 + FLOOR(5 * SEED / 2147483647);
      LINE = 0;
      TRY = 0;
      WHILE (LINE < N_LINES AND TRY < 20) DO
      BEGIN
        TRY = TRY + 1;
        SEED = NEXT_SEED(SEED);
        SELECT FIRST 1 SKIP (CAST(FLOOR(:N_MAT * :SEED / 2147483647) AS INTEGER)) m.KOD_MAT, m.KOD_EDM
          FROM KART_MAT m
         WHERE HOME_SKLAD(m.KG) = :SKLAD
         ORDER BY m.KOD_MAT
          INTO :KOD_MAT, :EDM;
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
        Q = TRUNC(AVAIL_Q * (0.1 + 0.5 * SEED / 2147483647), QTY_DECIMALS(EDM));
        IF (Q > 0 AND AVAIL_S > 0) THEN
        BEGIN
          LINE = LINE + 1;
          S = MINVALUE(ROUND(ROUND(AVAIL_S / AVAIL_Q, 2) * Q, 2), AVAIL_S);
          INSERT INTO RASHOD (NUM_DOK, DATE_DOK, NUM_DOK_POR, OTPR, POLUCH, KOD_MAT, KOL_VO,
                              OPER, OT_PERIOD, COR_CH, KOL_VO_FIKTIV, STAV_NDS, OTVET,
                              CENA, SUMMA, KOD_PART, KOD_OBJECTS)
            VALUES (:NUM_DOK, :DATE_DOK, :LINE, :SKLAD, :PARTY, :KOD_MAT, :Q,
                    1, :P_START, EXPENSE_ACCOUNT(:PARTY), :Q, 20, :OTVET,
                    :S / :Q, :S, 0, :OBJ);
        END
      END
      DOC = DOC + 1;
    END
    DOC_BASE = DOC_BASE + 100;
  END

  /* The month's mileage sheet of the plant's vehicles. */
  SEED = NEXT_SEED(SEED);
  INSERT INTO RUN_AUTO (OT_PERIOD, NUMBER, NAME, PROBEG, N_SHASI, N_DVIGAT)
    VALUES (:P_START, '41010', 'КАМАЗ-5320 бортовой', 1800 + FLOOR(900 * :SEED / 2147483647), 'ХТС5320К1045871', '740.10-125473');
  SEED = NEXT_SEED(SEED);
  INSERT INTO RUN_AUTO (OT_PERIOD, NUMBER, NAME, PROBEG, N_SHASI, N_DVIGAT)
    VALUES (:P_START, '41011', 'ЗИЛ-130 самосвал', 900 + FLOOR(600 * :SEED / 2147483647), 'ХТЗ130М0311205', '130-0457121');
  SEED = NEXT_SEED(SEED);
  INSERT INTO RUN_AUTO (OT_PERIOD, NUMBER, NAME, PROBEG, N_SHASI, N_DVIGAT)
    VALUES (:P_START, '41017', 'ГАЗ-3307 фургон', 1200 + FLOOR(700 * :SEED / 2147483647), 'ХТН3307Р1548802', '513-03871');
  SEED = NEXT_SEED(SEED);
  INSERT INTO RUN_AUTO (OT_PERIOD, NUMBER, NAME, PROBEG, N_SHASI, N_DVIGAT)
    VALUES (:P_START, '41022', 'УАЗ-3962 санитарный', 700 + FLOOR(500 * :SEED / 2147483647), 'ХТТ3962Т0017754', '4218.10-6021488');
  SEED = NEXT_SEED(SEED);
  INSERT INTO RUN_AUTO (OT_PERIOD, NUMBER, NAME, PROBEG, N_SHASI, N_DVIGAT)
    VALUES (:P_START, '41030', 'Трактор МТЗ-82', 150 + FLOOR(200 * :SEED / 2147483647), '808123', 'Д-240 №572914');
END^

SET TERM ; ^

COMMIT;

/* Fresh statistics for the indexes the demo filled. */
EXECUTE PROCEDURE RECOMPUTE_INDEX_STATISTICS;

COMMIT;
