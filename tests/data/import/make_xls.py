#!/usr/bin/python3
"""Writes sales_2014.xls, the small workbook of the binary format the import tests read through FreeXL: a sales
book of the 2014 layout (20 columns) with its title, headings, the row of column numbers, three lines written
as a spreadsheet program writes them (texts, whole and fractional numbers, a date cell, an INN typed as a
number) and the "Всего" row, and a second sheet with a note. Made with Debian's python3-xlwt:
/usr/bin/python3 tests/data/import/make_xls.py"""
import datetime
import os

import xlwt

book = xlwt.Workbook(encoding='utf-8')
s = book.add_sheet('Книга продаж')
date = xlwt.easyxf(num_format_str='DD.MM.YYYY')
s.write(0, 0, 'КНИГА ПРОДАЖ')
s.write(1, 0, 'Продавец')
s.write(1, 3, 'ООО «Своя фирма»')
s.write(3, 0, '№ п/п')
s.write(3, 2, 'Номер и дата счета-фактуры продавца')
numbers = ['1', '2', '3', '4', '5', '6', '7', '8', '9', '10', '11', '12', '13а', '13б', '14', '15', '16', '17',
           '18', '19']
for c, n in enumerate(numbers):
    s.write(4, c, n)
rows = [
    [1, '01', '15 от 12.03.19', '', '', '', 'ООО "Ромашка"', '7701000001/770101001', '', '', 'ПП-5 от 15.03.19',
     '', '', 1180, 1000, '', '', 180, '', ''],
    [2, 1, '16 от 13.03.19', datetime.date(2019, 3, 20), '', '', 'ИП Петров П.П.', 770100000017, '', '', '', '',
     '', 110.55, '', 100.5, '', '', 10.05, ''],
    [3, '01', 'А-17 от 14.03.2019', '', '', '', 'ООО «Лютик»', '7701000002 770201001', '', '', '', '', '',
     '1 000,50', '', '', '', '', '', '1 000,50'],
]
for r, row in enumerate(rows):
    for c, v in enumerate(row):
        if v == '':
            continue
        if isinstance(v, datetime.date):
            s.write(5 + r, c, v, date)
        else:
            s.write(5 + r, c, v)
s.write(8, 0, 'Всего')
s.write(8, 13, 2291.1)
note = book.add_sheet('Примечание')
note.write(0, 0, 'Книга выгружена для проверки загрузки')
book.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'sales_2014.xls'))
