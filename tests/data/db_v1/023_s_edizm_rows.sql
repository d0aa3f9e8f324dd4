/* Units of measure delivered with the database: the units in common use on invoices, with their codes of the
   all-Russian classifier of units of measure (ОКЕИ), one line each, in the order of the code. The column
   EDIZM holds at most four characters: where the classifier's symbol is longer it is shortened. The comment
   gives the classifier's name and symbol for checking. */
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '003', 'мм'  ); -- Миллиметр: мм
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '004', 'см'  ); -- Сантиметр: см
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '005', 'дм'  ); -- Дециметр: дм
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '006', 'м'   ); -- Метр: м
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '008', 'км'  ); -- Километр; тысяча метров: км; тыс м
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '018', 'п.м' ); -- Погонный метр: пог. м
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '050', 'мм2' ); -- Квадратный миллиметр: мм2
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '051', 'см2' ); -- Квадратный сантиметр: см2
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '053', 'дм2' ); -- Квадратный дециметр: дм2
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '055', 'м2'  ); -- Квадратный метр: м2
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '059', 'га'  ); -- Гектар: га
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '061', 'км2' ); -- Квадратный километр: км2
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '110', 'мм3' ); -- Кубический миллиметр: мм3
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '111', 'см3' ); -- Кубический сантиметр; миллилитр: см3; мл
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '111', 'мл'  ); -- Кубический сантиметр; миллилитр: см3; мл
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '112', 'л'   ); -- Литр; кубический дециметр: л; дм3
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '113', 'м3'  ); -- Кубический метр: м3
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '116', 'дкл' ); -- Декалитр: дкл
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '118', 'дл'  ); -- Децилитр: дл
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '122', 'гл'  ); -- Гектолитр: гл
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '161', 'мг'  ); -- Миллиграмм: мг
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '162', 'кар' ); -- Метрический карат: кар
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '163', 'г'   ); -- Грамм: г
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '164', 'мкг' ); -- Микрограмм: мкг
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '166', 'кг'  ); -- Килограмм: кг
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '168', 'т'   ); -- Тонна; метрическая тонна (1000 кг): т
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '206', 'ц'   ); -- Центнер (метрический) (100 кг): ц
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '212', 'Вт'  ); -- Ватт: Вт
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '214', 'кВт' ); -- Киловатт: кВт
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '215', 'МВт' ); -- Мегаватт; тысяча киловатт: МВт; тыс. кВт
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '222', 'В'   ); -- Вольт: В
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '223', 'кВ'  ); -- Киловольт: кВ
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '227', 'кВА' ); -- Киловольт-ампер: кВ.А
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '233', 'Гкал'); -- Гигакалория: Гкал
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '243', 'Втч' ); -- Ватт-час: Вт.ч
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '245', 'кВтч'); -- Киловатт-час: кВт.ч
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '246', 'МВтч'); -- Мегаватт-час; 1000 киловатт-часов: МВт.ч; тыс. кВт.ч
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '260', 'А'   ); -- Ампер: А
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '263', 'А.ч' ); -- Ампер-час (3,6 кКл): А.ч
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '354', 'с'   ); -- Секунда: с
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '355', 'мин' ); -- Минута: мин
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '356', 'ч'   ); -- Час: ч
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '359', 'сут' ); -- Сутки: сут; дн
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '360', 'нед' ); -- Неделя: нед
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '362', 'мес' ); -- Месяц: мес
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '366', 'год' ); -- Год: г; лет
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '383', 'руб' ); -- Рубль: руб
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '449', 'т.км'); -- Тонно-километр: т.км
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '616', 'боб' ); -- Бобина: боб
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '625', 'лист'); -- Лист: л.
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '657', 'изд' ); -- Изделие: изд
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '704', 'наб' ); -- Набор: набор
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '715', 'пар' ); -- Пара (2 шт.): пар
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '736', 'рул' ); -- Рулон: рул
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '744', '%'   ); -- Процент: %
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '778', 'упак'); -- Упаковка: упак
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '792', 'чел' ); -- Человек: чел
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '796', 'шт'  ); -- Штука: шт
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '812', 'ящ'  ); -- Ящик: ящ
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '839', 'к-т' ); -- Комплект: компл
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '868', 'бут' ); -- Бутылка: бут
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '870', 'амп' ); -- Ампула: ампул
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '872', 'флак'); -- Флакон: флак
INSERT INTO S_EDIZM (NMR, COD, EDIZM) VALUES (GEN_ID(entity_id, 1), '876', 'у.е.'); -- Условная единица: усл. ед
