/* Countries delivered with the database: every country of the all-Russian classifier of countries of the
   world (ОКСМ), one line each, in the order of the numeric code. The column LAND holds at most ten
   characters, so longer names are shortened; the classifier's short name stands in the comment at the end
   of each line for checking. */
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '004', 'Афганистан'  ); -- АФГАНИСТАН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '008', 'Албания'     ); -- АЛБАНИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '010', 'Антарктида'  ); -- АНТАРКТИДА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '012', 'Алжир'       ); -- АЛЖИР
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '016', 'Амер.Самоа'  ); -- АМЕРИКАНСКОЕ САМОА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '020', 'Андорра'     ); -- АНДОРРА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '024', 'Ангола'      ); -- АНГОЛА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '028', 'Антиг.Барб'  ); -- АНТИГУА И БАРБУДА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '031', 'Азербайдж.'  ); -- АЗЕРБАЙДЖАН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '032', 'Аргентина'   ); -- АРГЕНТИНА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '036', 'Австралия'   ); -- АВСТРАЛИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '040', 'Австрия'     ); -- АВСТРИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '044', 'Багамы'      ); -- БАГАМЫ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '048', 'Бахрейн'     ); -- БАХРЕЙН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '050', 'Бангладеш'   ); -- БАНГЛАДЕШ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '051', 'Армения'     ); -- АРМЕНИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '052', 'Барбадос'    ); -- БАРБАДОС
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '056', 'Бельгия'     ); -- БЕЛЬГИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '060', 'Бермуды'     ); -- БЕРМУДЫ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '064', 'Бутан'       ); -- БУТАН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '068', 'Боливия'     ); -- БОЛИВИЯ, МНОГОНАЦИОНАЛЬНОЕ ГОСУДАРСТВО
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '070', 'Босн.Герц.'  ); -- БОСНИЯ И ГЕРЦЕГОВИНА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '072', 'Ботсвана'    ); -- БОТСВАНА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '074', 'о.Буве'      ); -- ОСТРОВ БУВЕ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '076', 'Бразилия'    ); -- БРАЗИЛИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '084', 'Белиз'       ); -- БЕЛИЗ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '086', 'Брит.т.ИО'   ); -- БРИТАНСКАЯ ТЕРРИТОРИЯ В ИНДИЙСКОМ ОКЕАНЕ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '090', 'Соломон.о.'  ); -- СОЛОМОНОВЫ ОСТРОВА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '092', 'Вирг.о.Бр.'  ); -- ВИРГИНСКИЕ ОСТРОВА, БРИТАНСКИЕ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '096', 'Бруней'      ); -- БРУНЕЙ-ДАРУССАЛАМ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '100', 'Болгария'    ); -- БОЛГАРИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '104', 'Мьянма'      ); -- МЬЯНМА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '108', 'Бурунди'     ); -- БУРУНДИ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '112', 'Беларусь'    ); -- БЕЛАРУСЬ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '116', 'Камбоджа'    ); -- КАМБОДЖА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '120', 'Камерун'     ); -- КАМЕРУН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '124', 'Канада'      ); -- КАНАДА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '132', 'Кабо-Верде'  ); -- КАБО-ВЕРДЕ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '136', 'о.Кайман'    ); -- ОСТРОВА КАЙМАН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '140', 'ЦАР'         ); -- ЦЕНТРАЛЬНО-АФРИКАНСКАЯ РЕСПУБЛИКА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '144', 'Шри-Ланка'   ); -- ШРИ-ЛАНКА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '148', 'Чад'         ); -- ЧАД
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '152', 'Чили'        ); -- ЧИЛИ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '156', 'Китай'       ); -- КИТАЙ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '158', 'Тайвань'     ); -- ТАЙВАНЬ (КИТАЙ)
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '162', 'о.Рождеств'  ); -- ОСТРОВ РОЖДЕСТВА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '166', 'Кокос.о-ва'  ); -- КОКОСОВЫЕ (КИЛИНГ) ОСТРОВА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '170', 'Колумбия'    ); -- КОЛУМБИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '174', 'Коморы'      ); -- КОМОРЫ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '175', 'Майотта'     ); -- МАЙОТТА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '178', 'Конго'       ); -- КОНГО
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '180', 'ДР Конго'    ); -- КОНГО, ДЕМОКРАТИЧЕСКАЯ РЕСПУБЛИКА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '184', 'о-ва Кука'   ); -- ОСТРОВА КУКА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '188', 'Коста-Рика'  ); -- КОСТА-РИКА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '191', 'Хорватия'    ); -- ХОРВАТИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '192', 'Куба'        ); -- КУБА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '196', 'Кипр'        ); -- КИПР
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '203', 'Чехия'       ); -- ЧЕХИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '204', 'Бенин'       ); -- БЕНИН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '208', 'Дания'       ); -- ДАНИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '212', 'Доминика'    ); -- ДОМИНИКА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '214', 'Доминик.Р.'  ); -- ДОМИНИКАНСКАЯ РЕСПУБЛИКА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '218', 'Эквадор'     ); -- ЭКВАДОР
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '222', 'Сальвадор'   ); -- ЭЛЬ-САЛЬВАДОР
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '226', 'Экв.Гвинея'  ); -- ЭКВАТОРИАЛЬНАЯ ГВИНЕЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '231', 'Эфиопия'     ); -- ЭФИОПИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '232', 'Эритрея'     ); -- ЭРИТРЕЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '233', 'Эстония'     ); -- ЭСТОНИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '234', 'Фарер.о-ва'  ); -- ФАРЕРСКИЕ ОСТРОВА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '238', 'Фолкленды'   ); -- ФОЛКЛЕНДСКИЕ ОСТРОВА (МАЛЬВИНСКИЕ)
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '239', 'Ю.Георгия'   ); -- ЮЖНАЯ ДЖОРДЖИЯ И ЮЖНЫЕ САНДВИЧЕВЫ ОСТРОВА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '242', 'Фиджи'       ); -- ФИДЖИ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '246', 'Финляндия'   ); -- ФИНЛЯНДИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '248', 'о-ва Эланд'  ); -- ЭЛАНДСКИЕ ОСТРОВА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '250', 'Франция'     ); -- ФРАНЦИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '254', 'Фр.Гвиана'   ); -- ФРАНЦУЗСКАЯ ГВИАНА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '258', 'Фр.Полинез'  ); -- ФРАНЦУЗСКАЯ ПОЛИНЕЗИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '260', 'Фр.Южн.тер'  ); -- ФРАНЦУЗСКИЕ ЮЖНЫЕ ТЕРРИТОРИИ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '262', 'Джибути'     ); -- ДЖИБУТИ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '266', 'Габон'       ); -- ГАБОН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '268', 'Грузия'      ); -- ГРУЗИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '270', 'Гамбия'      ); -- ГАМБИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '275', 'Палестина'   ); -- ПАЛЕСТИНА, ГОСУДАРСТВО
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '276', 'Германия'    ); -- ГЕРМАНИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '288', 'Гана'        ); -- ГАНА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '292', 'Гибралтар'   ); -- ГИБРАЛТАР
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '296', 'Кирибати'    ); -- КИРИБАТИ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '300', 'Греция'      ); -- ГРЕЦИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '304', 'Гренландия'  ); -- ГРЕНЛАНДИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '308', 'Гренада'     ); -- ГРЕНАДА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '312', 'Гваделупа'   ); -- ГВАДЕЛУПА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '316', 'Гуам'        ); -- ГУАМ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '320', 'Гватемала'   ); -- ГВАТЕМАЛА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '324', 'Гвинея'      ); -- ГВИНЕЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '328', 'Гайана'      ); -- ГАЙАНА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '332', 'Гаити'       ); -- ГАИТИ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '334', 'о.Херд'      ); -- ОСТРОВ ХЕРД И ОСТРОВА МАКДОНАЛЬД
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '336', 'Ватикан'     ); -- ПАПСКИЙ ПРЕСТОЛ (ГОСУДАРСТВО - ГОРОД ВАТИКАН)
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '340', 'Гондурас'    ); -- ГОНДУРАС
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '344', 'Гонконг'     ); -- ГОНКОНГ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '348', 'Венгрия'     ); -- ВЕНГРИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '352', 'Исландия'    ); -- ИСЛАНДИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '356', 'Индия'       ); -- ИНДИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '360', 'Индонезия'   ); -- ИНДОНЕЗИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '364', 'Иран'        ); -- ИРАН (ИСЛАМСКАЯ РЕСПУБЛИКА)
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '368', 'Ирак'        ); -- ИРАК
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '372', 'Ирландия'    ); -- ИРЛАНДИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '376', 'Израиль'     ); -- ИЗРАИЛЬ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '380', 'Италия'      ); -- ИТАЛИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '384', 'Кот д''Ив.'  ); -- КОТ Д'ИВУАР
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '388', 'Ямайка'      ); -- ЯМАЙКА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '392', 'Япония'      ); -- ЯПОНИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '398', 'Казахстан'   ); -- КАЗАХСТАН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '400', 'Иордания'    ); -- ИОРДАНИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '404', 'Кения'       ); -- КЕНИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '408', 'КНДР'        ); -- КОРЕЯ, НАРОДНО-ДЕМОКРАТИЧЕСКАЯ РЕСПУБЛИКА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '410', 'Респ.Корея'  ); -- КОРЕЯ, РЕСПУБЛИКА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '414', 'Кувейт'      ); -- КУВЕЙТ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '417', 'Киргизия'    ); -- КИРГИЗИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '418', 'Лаос'        ); -- ЛАОССКАЯ НАРОДНО-ДЕМОКРАТИЧЕСКАЯ РЕСПУБЛИКА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '422', 'Ливан'       ); -- ЛИВАН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '426', 'Лесото'      ); -- ЛЕСОТО
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '428', 'Латвия'      ); -- ЛАТВИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '430', 'Либерия'     ); -- ЛИБЕРИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '434', 'Ливия'       ); -- ЛИВИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '438', 'Лихтенш.'    ); -- ЛИХТЕНШТЕЙН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '440', 'Литва'       ); -- ЛИТВА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '442', 'Люксембург'  ); -- ЛЮКСЕМБУРГ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '446', 'Макао'       ); -- МАКАО
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '450', 'Мадагаскар'  ); -- МАДАГАСКАР
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '454', 'Малави'      ); -- МАЛАВИ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '458', 'Малайзия'    ); -- МАЛАЙЗИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '462', 'Мальдивы'    ); -- МАЛЬДИВЫ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '466', 'Мали'        ); -- МАЛИ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '470', 'Мальта'      ); -- МАЛЬТА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '474', 'Мартиника'   ); -- МАРТИНИКА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '478', 'Мавритания'  ); -- МАВРИТАНИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '480', 'Маврикий'    ); -- МАВРИКИЙ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '484', 'Мексика'     ); -- МЕКСИКА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '492', 'Монако'      ); -- МОНАКО
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '496', 'Монголия'    ); -- МОНГОЛИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '498', 'Молдова'     ); -- МОЛДОВА, РЕСПУБЛИКА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '499', 'Черногория'  ); -- ЧЕРНОГОРИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '500', 'Монтсеррат'  ); -- МОНТСЕРРАТ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '504', 'Марокко'     ); -- МАРОККО
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '508', 'Мозамбик'    ); -- МОЗАМБИК
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '512', 'Оман'        ); -- ОМАН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '516', 'Намибия'     ); -- НАМИБИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '520', 'Науру'       ); -- НАУРУ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '524', 'Непал'       ); -- НЕПАЛ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '528', 'Нидерланды'  ); -- НИДЕРЛАНДЫ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '531', 'Кюрасао'     ); -- КЮРАСАО
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '533', 'Аруба'       ); -- АРУБА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '534', 'Сен-Март.Н'  ); -- СЕН-МАРТЕН (нидерландская часть)
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '535', 'Бонайре'     ); -- БОНЭЙР, СИНТ-ЭСТАТИУС И САБА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '540', 'Н.Каледон.'  ); -- НОВАЯ КАЛЕДОНИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '548', 'Вануату'     ); -- ВАНУАТУ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '554', 'Н.Зеландия'  ); -- НОВАЯ ЗЕЛАНДИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '558', 'Никарагуа'   ); -- НИКАРАГУА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '562', 'Нигер'       ); -- НИГЕР
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '566', 'Нигерия'     ); -- НИГЕРИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '570', 'Ниуэ'        ); -- НИУЭ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '574', 'о.Норфолк'   ); -- ОСТРОВ НОРФОЛК
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '578', 'Норвегия'    ); -- НОРВЕГИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '580', 'Сев.Мариан'  ); -- СЕВЕРНЫЕ МАРИАНСКИЕ ОСТРОВА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '581', 'М.о-ва США'  ); -- МАЛЫЕ ТИХООКЕАНСКИЕ ОТДАЛЕННЫЕ ОСТРОВА СОЕДИНЕННЫХ ШТАТОВ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '583', 'Микронезия'  ); -- МИКРОНЕЗИЯ, ФЕДЕРАТИВНЫЕ ШТАТЫ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '584', 'Маршал.о-в'  ); -- МАРШАЛЛОВЫ ОСТРОВА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '585', 'Палау'       ); -- ПАЛАУ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '586', 'Пакистан'    ); -- ПАКИСТАН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '591', 'Панама'      ); -- ПАНАМА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '598', 'Папуа-НГ'    ); -- ПАПУА НОВАЯ ГВИНЕЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '600', 'Парагвай'    ); -- ПАРАГВАЙ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '604', 'Перу'        ); -- ПЕРУ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '608', 'Филиппины'   ); -- ФИЛИППИНЫ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '612', 'Питкерн'     ); -- ПИТКЕРН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '616', 'Польша'      ); -- ПОЛЬША
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '620', 'Португалия'  ); -- ПОРТУГАЛИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '624', 'Гвинея-Бис'  ); -- ГВИНЕЯ-БИСАУ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '626', 'Тимор-Л.'    ); -- ТИМОР-ЛЕСТЕ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '630', 'Пуэрт.Рико'  ); -- ПУЭРТО-РИКО
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '634', 'Катар'       ); -- КАТАР
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '638', 'Реюньон'     ); -- РЕЮНЬОН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '642', 'Румыния'     ); -- РУМЫНИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '643', 'Россия'      ); -- РОССИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '646', 'Руанда'      ); -- РУАНДА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '652', 'Сен-Бартел'  ); -- СЕН-БАРТЕЛЕМИ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '654', 'о.Св.Елены'  ); -- СВЯТАЯ ЕЛЕНА, ОСТРОВ ВОЗНЕСЕНИЯ, ТРИСТАН-ДА-КУНЬЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '659', 'Сент-Китс'   ); -- СЕНТ-КИТС И НЕВИС
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '660', 'Ангилья'     ); -- АНГИЛЬЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '662', 'Сент-Люсия'  ); -- СЕНТ-ЛЮСИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '663', 'Сен-Март.Ф'  ); -- СЕН-МАРТЕН (французская часть)
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '666', 'Сен-Пьер'    ); -- СЕН-ПЬЕР И МИКЕЛОН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '670', 'Сент-Винс.'  ); -- СЕНТ-ВИНСЕНТ И ГРЕНАДИНЫ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '674', 'Сан-Марино'  ); -- САН-МАРИНО
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '678', 'Сан-Томе'    ); -- САН-ТОМЕ И ПРИНСИПИ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '682', 'Сауд.Арав.'  ); -- САУДОВСКАЯ АРАВИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '686', 'Сенегал'     ); -- СЕНЕГАЛ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '688', 'Сербия'      ); -- СЕРБИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '690', 'Сейшелы'     ); -- СЕЙШЕЛЫ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '694', 'Сьерра-Л.'   ); -- СЬЕРРА-ЛЕОНЕ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '702', 'Сингапур'    ); -- СИНГАПУР
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '703', 'Словакия'    ); -- СЛОВАКИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '704', 'Вьетнам'     ); -- ВЬЕТНАМ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '705', 'Словения'    ); -- СЛОВЕНИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '706', 'Сомали'      ); -- СОМАЛИ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '710', 'ЮАР'         ); -- ЮЖНАЯ АФРИКА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '716', 'Зимбабве'    ); -- ЗИМБАБВЕ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '724', 'Испания'     ); -- ИСПАНИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '728', 'Южн.Судан'   ); -- ЮЖНЫЙ СУДАН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '729', 'Судан'       ); -- СУДАН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '732', 'Зап.Сахара'  ); -- ЗАПАДНАЯ САХАРА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '740', 'Суринам'     ); -- СУРИНАМ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '744', 'Шпицберген'  ); -- ШПИЦБЕРГЕН И ЯН МАЙЕН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '748', 'Эсватини'    ); -- ЭСВАТИНИ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '752', 'Швеция'      ); -- ШВЕЦИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '756', 'Швейцария'   ); -- ШВЕЙЦАРИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '760', 'Сирия'       ); -- СИРИЙСКАЯ АРАБСКАЯ РЕСПУБЛИКА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '762', 'Таджикист.'  ); -- ТАДЖИКИСТАН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '764', 'Таиланд'     ); -- ТАИЛАНД
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '768', 'Того'        ); -- ТОГО
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '772', 'Токелау'     ); -- ТОКЕЛАУ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '776', 'Тонга'       ); -- ТОНГА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '780', 'Тринидад'    ); -- ТРИНИДАД И ТОБАГО
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '784', 'ОАЭ'         ); -- ОБЪЕДИНЕННЫЕ АРАБСКИЕ ЭМИРАТЫ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '788', 'Тунис'       ); -- ТУНИС
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '792', 'Турция'      ); -- ТУРЦИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '795', 'Туркмения'   ); -- ТУРКМЕНИСТАН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '796', 'о-ва Теркс'  ); -- ОСТРОВА ТЕРКС И КАЙКОС
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '798', 'Тувалу'      ); -- ТУВАЛУ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '800', 'Уганда'      ); -- УГАНДА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '804', 'Украина'     ); -- УКРАИНА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '807', 'Сев.Макед.'  ); -- СЕВЕРНАЯ МАКЕДОНИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '818', 'Египет'      ); -- ЕГИПЕТ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '826', 'Великобр.'   ); -- СОЕДИНЕННОЕ КОРОЛЕВСТВО
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '831', 'Гернси'      ); -- ГЕРНСИ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '832', 'Джерси'      ); -- ДЖЕРСИ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '833', 'о.Мэн'       ); -- ОСТРОВ МЭН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '834', 'Танзания'    ); -- ТАНЗАНИЯ, ОБЪЕДИНЕННАЯ РЕСПУБЛИКА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '840', 'США'         ); -- СОЕДИНЕННЫЕ ШТАТЫ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '850', 'Вирг.о.США'  ); -- ВИРГИНСКИЕ ОСТРОВА, США
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '854', 'Буркина-Ф.'  ); -- БУРКИНА-ФАСО
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '858', 'Уругвай'     ); -- УРУГВАЙ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '860', 'Узбекистан'  ); -- УЗБЕКИСТАН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '862', 'Венесуэла'   ); -- ВЕНЕСУЭЛА (БОЛИВАРИАНСКАЯ РЕСПУБЛИКА)
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '876', 'Уоллис'      ); -- УОЛЛИС И ФУТУНА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '882', 'Самоа'       ); -- САМОА
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '887', 'Йемен'       ); -- ЙЕМЕН
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '894', 'Замбия'      ); -- ЗАМБИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '895', 'Абхазия'     ); -- АБХАЗИЯ
INSERT INTO S_LAND (NMR, COD, LAND) VALUES (GEN_ID(entity_id, 1), '896', 'Юж.Осетия'   ); -- ЮЖНАЯ ОСЕТИЯ
