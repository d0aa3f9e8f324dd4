#!/usr/bin/env python3
"""Writes the report templates of the printed sections 8, 8.1, 9, 9.1 and 12 of the VAT declaration of the 2019
form (reports/p_a19nds080.xml, p_a19nds081.xml, p_a19nds090.xml, p_a19nds091.xml, p_a19nds120.xml) from the lists
of lines below.

Each page is a page of the section as the form has it: the taxpayer's INN/KPP and the page number at the top,
the section's title and its line 001, then the lines of one record of the book, each with its caption and its
line code, one record a page; the section's totals follow the last record. Line 001 is printed for a
correction only. The captions are those of the tax service's format of the section files, which words every
line of the form (see reports/README.md, "Declaration sections"); run python3 scripts/declaration_templates.py
after changing a list."""

import os
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from book_templates import FONT, fmt, text  # noqa: E402  (the same font metrics and text objects as the books)

WIDTH = 190.0  # A4 portrait with 10 mm margins
CAPTION_W = 118.0
CODE_W = 12.0
VALUE_W = WIDTH - CAPTION_W - CODE_W
SIZE = 7
ROW_MIN = 6.0
RECORD_MIN = 130.0  # a record takes more than half the page: one record a page, as on the form
HEADER_H = 24.0

L = 'frxP_A19NDSH'
D = 'frxA19NDS'


def f(field):
    return '[%s."%s"]' % (L, field)


def total(field):
    return '[%s."%s"]' % (D, field)


INN_KPP = f('KINN_G') + f('KKPP_G')  # the print view ends the INN with "/" when a KPP follows
NUMBER = '[Line]'

PURCHASE = [
    ('010', 'Код вида операции', f('OPERA')),
    ('020', 'Номер счета-фактуры продавца', f('DOK_F_G')),
    ('030', 'Дата счета-фактуры продавца', f('DAT_F_G')),
    ('040', 'Номер исправления счета-фактуры продавца', f('DOK_FI_G')),
    ('050', 'Дата исправления счета-фактуры продавца', f('DAT_FI_G')),
    ('060', 'Номер корректировочного счета-фактуры продавца', f('DOK_K_G')),
    ('070', 'Дата корректировочного счета-фактуры продавца', f('DAT_K_G')),
    ('080', 'Номер исправления корректировочного счета-фактуры продавца', f('DOK_KI_G')),
    ('090', 'Дата исправления корректировочного счета-фактуры продавца', f('DAT_KI_G')),
    ('100', 'Номер документа, подтверждающего уплату налога', f('DOK_O_G')),
    ('110', 'Дата документа, подтверждающего уплату налога', f('DAT_O_G')),
    ('120', 'Дата принятия на учет товаров (работ, услуг), имущественных прав', f('DAT_T_G')),
    ('130', 'ИНН/КПП продавца', INN_KPP),
    ('140', 'Сведения о посреднике (комиссионере, агенте): ИНН/КПП посредника', ''),
    ('150', 'Регистрационный номер таможенной декларации', f('GTD')),
    ('160', 'Код валюты по ОКВ', '643'),
    ('170', 'Стоимость покупок по счету-фактуре, разница стоимости по корректировочному счету-фактуре '
            '(включая налог), в валюте счета-фактуры', f('SUM_G')),
    ('180', 'Сумма налога по счету-фактуре, разница суммы налога по корректировочному счету-фактуре, '
            'принимаемая к вычету, в рублях и копейках', f('NAL_G')),
]

SALE_TAXED = ('Стоимость продаж, облагаемых налогом, по счету-фактуре, разница стоимости по корректировочному '
              'счету-фактуре (без налога) в рублях и копейках, по ставке %s')
SALE_TAX = ('Сумма налога по счету-фактуре, разница суммы налога по корректировочному счету-фактуре в рублях и '
            'копейках, по ставке %s')


def sales(first):
    """The lines of a record of the sales book; `first` is the code of the invoice number (020 in section 9,
    100 in its appendix), the codes of the appendix running on from it as the form numbers them."""
    codes = {'020': ['020', '030', '035', '040', '050', '060', '070', '080', '090', '100', '110', '120', '130',
                     '140', '150', '160', '170', '175', '180', '190', '200', '205', '210', '220'],
             '100': ['100', '110', '115', '120', '130', '140', '150', '160', '170', '180', '190', '200', '210',
                     '220', '230', '240', '250', '255', '260', '270', '280', '285', '290', '300']}[first]
    lines = [
        ('Номер счета-фактуры продавца', f('DOK_F_G')),
        ('Дата счета-фактуры продавца', f('DAT_F_G')),
        ('Регистрационный номер таможенной декларации', f('GTD')),
        ('Номер исправления счета-фактуры продавца', f('DOK_FI_G')),
        ('Дата исправления счета-фактуры продавца', f('DAT_FI_G')),
        ('Номер корректировочного счета-фактуры продавца', f('DOK_K_G')),
        ('Дата корректировочного счета-фактуры продавца', f('DAT_K_G')),
        ('Номер исправления корректировочного счета-фактуры продавца', f('DOK_KI_G')),
        ('Дата исправления корректировочного счета-фактуры продавца', f('DAT_KI_G')),
        ('ИНН/КПП покупателя', INN_KPP),
        ('Сведения о посреднике (комиссионере, агенте): ИНН/КПП посредника', ''),
        ('Номер документа, подтверждающего оплату', f('DOK_O_G')),
        ('Дата документа, подтверждающего оплату', f('DAT_O_G')),
        ('Код валюты по ОКВ', '643'),
        ('Стоимость продаж по счету-фактуре, разница стоимости по корректировочному счету-фактуре (включая '
         'налог), в валюте счета-фактуры', f('SUM_G')),
        ('Стоимость продаж по счету-фактуре, разница стоимости по корректировочному счету-фактуре (включая '
         'налог) в рублях и копейках', f('SUM_G')),
        (SALE_TAXED % '20 %', f('STO_20_G')),
        (SALE_TAXED % '18 %', f('STO_18_G')),
        (SALE_TAXED % '10 %', f('STO_10_G')),
        (SALE_TAXED % '0 %', f('STO_00_G')),
        (SALE_TAX % '20 %', f('NAL_20_G')),
        (SALE_TAX % '18 %', f('NAL_18_G')),
        (SALE_TAX % '10 %', f('NAL_10_G')),
        ('Стоимость продаж, освобождаемых от налога, по счету-фактуре, разница стоимости по корректировочному '
         'счету-фактуре в рублях и копейках', f('STO_NE_G')),
    ]
    return [(c, caption, value) for c, (caption, value) in zip(codes, lines)]


def sales_totals(codes, what, column):
    """The section's totals of the sales book: the value at each rate, the tax at each rate and the exempt value."""
    heads = ['%s (без налога) в рублях и копейках, по ставке 20 %%',
             '%s (без налога) в рублях и копейках, по ставке 18 %%',
             '%s (без налога) в рублях и копейках, по ставке 10 %%',
             '%s (без налога) в рублях и копейках, по ставке 0 %%']
    value, tax, exempt = what
    out = [(codes[i], heads[i] % value, total(column(codes[i]))) for i in range(4)]
    for i, rate in enumerate(['20', '18', '10']):
        out.append((codes[4 + i], '%s в рублях и копейках, по ставке %s %%' % (tax, rate), total(column(codes[4 + i]))))
    out.append((codes[7], '%s в рублях и копейках' % exempt, total(column(codes[7]))))
    return out


class Section:
    def __init__(self, name, comment, title, indicator, top, record, bottom):
        self.name, self.comment, self.title, self.indicator = name, comment, title, indicator
        self.top, self.record, self.bottom = top, record, bottom


def row_height(caption):
    n = FONT.wrap(caption, CAPTION_W - 1.0, SIZE)
    if n is None:
        sys.exit('a word of "%s" is wider than its column' % caption)
    return max(ROW_MIN, n * FONT.line(SIZE) + 1.2)


def emit_rows(out, rows, top, money=False):
    """Caption, line code and value of each line, one under the other. Returns the height taken."""
    y = top
    for code, caption, value in rows:
        h = row_height(caption)
        amount = money or any(('"%s_' % k) in value for k in ('STO', 'NAL', 'SUM')) or 'FormatMoney' in value
        out.append(text(0, y, CAPTION_W, h, caption, SIZE, align='left', frame='none', padding=0.5))
        out.append(text(CAPTION_W, y, CODE_W, h, code, SIZE, frame='none'))
        out.append(text(CAPTION_W + CODE_W, y, VALUE_W, h, value, SIZE, align='right' if amount else 'left',
                        frame='b', fmt_='money' if money else None, wrap=False))
        y += h
    return y - top


def xml(s):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!-- %s -->' % escape(s.comment),
           '<!-- Made by scripts/declaration_templates.py. -->',
           '<report name="%s" titleBeforeHeader="false">' % s.name,
           '  <page paper="A4" orientation="portrait" left="10" top="10" right="10" bottom="10"/>',
           '  <font name="Arial" size="%s"/>' % fmt(SIZE)]
    # Every page: the taxpayer and the page, the section's title and its line 001.
    out.append('  <band type="pageHeader" height="%s">' % fmt(HEADER_H))
    out.append(text(0, 0, 120, 5, 'ИНН/КПП  [cINN_KPP]', SIZE + 1, align='left', frame='none', wrap=False))
    out.append(text(120, 0, WIDTH - 120, 5, 'Стр. [Page]', SIZE + 1, align='right', frame='none', wrap=False))
    out.append(text(0, 6, WIDTH, 10, s.title, SIZE + 2, bold=True, frame='none'))
    emit_rows(out, [('001', 'Признак актуальности ранее представленных сведений',
                     "[IIF(%s.\"KOR\" <> 0, %s.\"%s\", '')]" % (D, D, s.indicator))], 17)
    out.append('  </band>')
    if s.top:
        out.append('  <band type="reportTitle" height="%s">' % fmt(sum(row_height(c) for _, c, _ in s.top) + 2))
        emit_rows(out, s.top, 0, money=True)
        out.append('  </band>')
    # One record of the book a page.
    body = []
    h = emit_rows(body, s.record, 2)
    out.append('  <band type="masterData" name="Lines" dataset="%s" height="%s">' % (L, fmt(max(RECORD_MIN, h + 4))))
    out += body
    out.append('  </band>')
    if s.bottom:
        out.append('  <band type="summary" height="%s">' % fmt(sum(row_height(c) for _, c, _ in s.bottom) + 4))
        emit_rows(out, s.bottom, 2, money=True)
        out.append('  </band>')
    out.append('</report>')
    return '\n'.join(out) + '\n'


SECTIONS = [
    Section('p_a19nds080', 'Декларация по НДС (форма 2019 года), раздел 8.',
            'Раздел 8. Сведения из книги покупок об операциях, отражаемых за истекший налоговый период', 'R080P001',
            [], [('005', 'Порядковый номер', NUMBER)] + PURCHASE,
            [('190', 'Итого сумма налога по книге покупок, принимаемая к вычету, в рублях и копейках',
              total('R080P190'))]),
    Section('p_a19nds081', 'Декларация по НДС (форма 2019 года), приложение 1 к разделу 8.',
            'Приложение 1 к разделу 8. Сведения из дополнительных листов книги покупок', 'R081P001',
            [('005', 'Итоговая сумма налога по книге покупок, принимаемая к вычету, в рублях и копейках',
              total('R081P005'))],
            [('008', 'Порядковый номер', NUMBER)] + PURCHASE,
            [('190', 'Сумма налога всего по приложению 1 к разделу 8, принимаемая к вычету, в рублях и копейках',
              total('R081P190'))]),
    Section('p_a19nds090', 'Декларация по НДС (форма 2019 года), раздел 9.',
            'Раздел 9. Сведения из книги продаж об операциях, отражаемых за истекший налоговый период', 'R090P001',
            [], [('005', 'Порядковый номер', NUMBER), ('010', 'Код вида операции', f('OPERA'))] + sales('020'),
            sales_totals(['230', '235', '240', '250', '260', '265', '270', '280'],
                         ('Всего стоимость продаж по книге продаж', 'Всего сумма налога по книге продаж',
                          'Всего стоимость продаж, освобождаемых от налога, по книге продаж'),
                         lambda code: 'R090P' + code)),
    Section('p_a19nds091', 'Декларация по НДС (форма 2019 года), приложение 1 к разделу 9.',
            'Приложение 1 к разделу 9. Сведения из дополнительных листов книги продаж', 'R091P001',
            sales_totals(['020', '025', '030', '040', '050', '055', '060', '070'],
                         ('Итоговая стоимость продаж по книге продаж', 'Итоговая сумма налога по книге продаж',
                          'Итоговая стоимость продаж, освобождаемых от налога, по книге продаж'),
                         lambda code: 'R091P' + code),
            [('080', 'Порядковый номер', NUMBER), ('090', 'Код вида операции', f('OPERA'))] + sales('100'),
            sales_totals(['310', '315', '320', '330', '340', '345', '350', '360'],
                         ('Всего стоимость продаж по приложению 1 к разделу 9',
                          'Всего сумма налога по приложению 1 к разделу 9',
                          'Всего стоимость продаж, освобождаемых от налога, по приложению 1 к разделу 9'),
                         lambda code: 'R091P' + code)),
    Section('p_a19nds120', 'Декларация по НДС (форма 2019 года), раздел 12.',
            'Раздел 12. Сведения из счетов-фактур, выставленных лицами, указанными в пункте 5 статьи 173 '
            'Налогового кодекса Российской Федерации', 'R120P001',
            [],
            # The invoice as issued, as the section's file names it (no corrected invoice here).
            [('020', 'Номер счета-фактуры', f('DOK_F')),
             ('030', 'Дата счета-фактуры', "[FormatDateTime('dd.MM.yy', %s.\"DAT_F\")]" % L),
             ('040', 'ИНН покупателя', f('KINN')),
             ('050', 'КПП покупателя', f('KKPP')),
             ('060', 'Код валюты по ОКВ', '643'),
             ('070', 'Стоимость товаров (работ, услуг), имущественных прав без налога - всего',
              '[FormatMoney(%s."SUM_K" - %s."NAL_K")]' % (L, L)),
             ('080', 'Сумма налога, предъявляемая покупателю', f('NAL_G')),
             ('090', 'Стоимость товаров (работ, услуг), имущественных прав с налогом - всего', f('SUM_G'))],
            []),
]


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'reports')
    for s in SECTIONS:
        with open(os.path.join(root, s.name + '.xml'), 'w', encoding='utf-8') as out:
            out.write(xml(s))


if __name__ == '__main__':
    main()
