#!/usr/bin/env python3
"""Writes the report templates of the printed sections 8, 8.1, 9, 9.1 and 12 of the VAT declaration of each form
the program keeps from the lists of lines below: the 2019 form (reports/p_a19nds080.xml, p_a19nds081.xml,
p_a19nds090.xml, p_a19nds091.xml, p_a19nds120.xml) and the form of 2015 to 2018 (p_a15nds080.xml … p_a15nds120.xml),
which differ in the lines of the rates and of the customs declaration (class Form).

Each page is a page of the section as the form has it: the taxpayer's INN/KPP, the form and the page number at the
top,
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

class Form:
    """A form of the declaration as its sections 8 to 12 print: the prefix of its templates and report data
    sets, the words of its title, the rates of its sales book and the lines it differs in. A later form put new
    lines between the old ones with the old code plus 5 (`inserted`: the customs declaration of the sales book,
    a rate's value and tax), keeping the codes of the others; the lines a form has not are left out."""

    def __init__(self, prefix, title, rates, inserted, sales_customs, purchase_customs, purchase_agent, totals8):
        self.prefix, self.title, self.rates, self.inserted = prefix, title, rates, inserted
        self.sales_customs, self.purchase_customs, self.purchase_agent = sales_customs, purchase_customs, purchase_agent
        self.totals8 = totals8  # section 8's line 190, 8.1's line 005 and line 190
        self.lines = 'frxP_%sNDSH' % prefix.upper()
        self.row = 'frx%sNDS' % prefix.upper()

    def f(self, field):
        return '[%s."%s"]' % (self.lines, field)

    def total(self, field):
        return '[%s."%s"]' % (self.row, field)

    def number(self, first, lines):
        """Codes for lines (tag, caption, value) from `first` on: 10 apart, a line the form inserted 5 after the
        one before it."""
        out, whole = [], int(first) - 10
        for tag, caption, value in lines:
            if tag in self.inserted:
                code = whole + 5
            else:
                whole += 10
                code = whole
            out.append(('%03d' % code, caption, value))
        return out


NUMBER = '[Line]'


def purchase(form):
    f = form.f
    inn_kpp = f('KINN_G') + f('KKPP_G')  # the print view ends the INN with "/" when a KPP follows
    return [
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
        ('130', 'ИНН/КПП продавца', inn_kpp),
        ('140', form.purchase_agent, ''),
        ('150', form.purchase_customs, f('GTD')),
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


def sales(form, first):
    """The lines of a record of the sales book; `first` is the code of the invoice number (020 in section 9,
    100 in its appendix), the codes of the appendix running on from it as the form numbers them."""
    f = form.f
    lines = [
        (None, 'Номер счета-фактуры продавца', f('DOK_F_G')),
        (None, 'Дата счета-фактуры продавца', f('DAT_F_G')),
    ]
    if form.sales_customs:
        lines.append(('customs', 'Регистрационный номер таможенной декларации', f('GTD')))
    lines += [
        (None, 'Номер исправления счета-фактуры продавца', f('DOK_FI_G')),
        (None, 'Дата исправления счета-фактуры продавца', f('DAT_FI_G')),
        (None, 'Номер корректировочного счета-фактуры продавца', f('DOK_K_G')),
        (None, 'Дата корректировочного счета-фактуры продавца', f('DAT_K_G')),
        (None, 'Номер исправления корректировочного счета-фактуры продавца', f('DOK_KI_G')),
        (None, 'Дата исправления корректировочного счета-фактуры продавца', f('DAT_KI_G')),
        (None, 'ИНН/КПП покупателя', f('KINN_G') + f('KKPP_G')),
        (None, 'Сведения о посреднике (комиссионере, агенте): ИНН/КПП посредника', ''),
        (None, 'Номер документа, подтверждающего оплату', f('DOK_O_G')),
        (None, 'Дата документа, подтверждающего оплату', f('DAT_O_G')),
        (None, 'Код валюты по ОКВ', '643'),
        (None, 'Стоимость продаж по счету-фактуре, разница стоимости по корректировочному счету-фактуре (включая '
               'налог), в валюте счета-фактуры', f('SUM_G')),
        (None, 'Стоимость продаж по счету-фактуре, разница стоимости по корректировочному счету-фактуре (включая '
               'налог) в рублях и копейках', f('SUM_G')),
    ]
    lines += [(r, SALE_TAXED % ('%s %%' % r), f('STO_%s_G' % r)) for r in form.rates]
    lines.append((None, SALE_TAXED % '0 %', f('STO_00_G')))
    lines += [(r, SALE_TAX % ('%s %%' % r), f('NAL_%s_G' % r)) for r in form.rates]
    lines.append((None, 'Стоимость продаж, освобождаемых от налога, по счету-фактуре, разница стоимости по '
                        'корректировочному счету-фактуре в рублях и копейках', f('STO_NE_G')))
    return form.number(first, lines)


def sales_totals(form, first, what, prefix):
    """The section's totals of the sales book from line `first` on: the value at each rate, the tax at each
    rate and the exempt value, each from the declaration's column prefix + its code."""
    value, tax, exempt = what
    lines = [(r, '%s (без налога) в рублях и копейках, по ставке %s %%' % (value, r), r) for r in form.rates + ['0']]
    lines += [(r, '%s в рублях и копейках, по ставке %s %%' % (tax, r), r) for r in form.rates]
    lines.append((None, '%s в рублях и копейках' % exempt, None))
    return [(code, caption, form.total(prefix + code)) for code, caption, _ in form.number(first, lines)]


class Section:
    def __init__(self, form, section, part, title, indicator, top, record, bottom):
        self.form, self.name = form, 'p_%snds%s' % (form.prefix, section)
        self.comment = 'Декларация по НДС (%s), %s.' % (form.title, part)
        self.title, self.indicator = title, indicator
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
    D = s.form.row
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!-- %s -->' % escape(s.comment),
           '<!-- Made by scripts/declaration_templates.py. -->',
           '<report name="%s" titleBeforeHeader="false">' % s.name,
           '  <page paper="A4" orientation="portrait" left="10" top="10" right="10" bottom="10"/>',
           '  <font name="Arial" size="%s"/>' % fmt(SIZE)]
    # Every page: the taxpayer, the form and the page, the section's title and its line 001.
    out.append('  <band type="pageHeader" height="%s">' % fmt(HEADER_H))
    out.append(text(0, 0, 60, 5, 'ИНН/КПП  [cINN_KPP]', SIZE + 1, align='left', frame='none', wrap=False))
    if FONT.width(s.comment, SIZE) > 110:
        sys.exit('"%s" is wider than its place' % s.comment)
    out.append(text(60, 0, 110, 5, s.comment, SIZE, frame='none', wrap=False))
    out.append(text(170, 0, WIDTH - 170, 5, 'Стр. [Page]', SIZE + 1, align='right', frame='none', wrap=False))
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
    out.append('  <band type="masterData" name="Lines" dataset="%s" height="%s">' % (s.form.lines, fmt(max(RECORD_MIN, h + 4))))
    out += body
    out.append('  </band>')
    if s.bottom:
        out.append('  <band type="summary" height="%s">' % fmt(sum(row_height(c) for _, c, _ in s.bottom) + 4))
        emit_rows(out, s.bottom, 2, money=True)
        out.append('  </band>')
    out.append('</report>')
    return '\n'.join(out) + '\n'


FORM_2019 = Form('a19', 'форма 2019 года', ['20', '18', '10'], {'customs', '18'}, True,
                 'Регистрационный номер таможенной декларации',
                 'Сведения о посреднике (комиссионере, агенте): ИНН/КПП посредника',
                 ['Итого сумма налога по книге покупок, принимаемая к вычету, в рублях и копейках',
                  'Итоговая сумма налога по книге покупок, принимаемая к вычету, в рублях и копейках',
                  'Сумма налога всего по приложению 1 к разделу 8, принимаемая к вычету, в рублях и копейках'])
# The form approved on 29.10.2014 (ММВ-7-3/558@), in the words of the format 5.04: no 20 %, no customs
# declaration in the sales book, the purchase book's one line 150 for it.
FORM_2015 = Form('a15', 'форма 2015 - 2018 годов', ['18', '10'], set(), False,
                 'Номер таможенной декларации',
                 'Сведения о посреднике (комиссионере, агенте, экспедиторе, застройщике): ИНН/КПП посредника',
                 ['Сумма налога всего по книге покупок в рублях и копейках',
                  'Итоговая сумма налога по книге покупок в рублях и копейках',
                  'Сумма налога всего по приложению 1 к разделу 8 в рублях и копейках'])


def sections(form):
    f, total = form.f, form.total
    return [
        Section(form, '080', 'раздел 8',
                'Раздел 8. Сведения из книги покупок об операциях, отражаемых за истекший налоговый период',
                'R080P001', [], [('005', 'Порядковый номер', NUMBER)] + purchase(form),
                [('190', form.totals8[0], total('R080P190'))]),
        Section(form, '081', 'приложение 1 к разделу 8',
                'Приложение 1 к разделу 8. Сведения из дополнительных листов книги покупок', 'R081P001',
                [('005', form.totals8[1], total('R081P005'))],
                [('008', 'Порядковый номер', NUMBER)] + purchase(form),
                [('190', form.totals8[2], total('R081P190'))]),
        Section(form, '090', 'раздел 9',
                'Раздел 9. Сведения из книги продаж об операциях, отражаемых за истекший налоговый период',
                'R090P001', [],
                [('005', 'Порядковый номер', NUMBER), ('010', 'Код вида операции', f('OPERA'))] + sales(form, '020'),
                sales_totals(form, '230',
                             ('Всего стоимость продаж по книге продаж', 'Всего сумма налога по книге продаж',
                              'Всего стоимость продаж, освобождаемых от налога, по книге продаж'), 'R090P')),
        Section(form, '091', 'приложение 1 к разделу 9',
                'Приложение 1 к разделу 9. Сведения из дополнительных листов книги продаж', 'R091P001',
                sales_totals(form, '020',
                             ('Итоговая стоимость продаж по книге продаж', 'Итоговая сумма налога по книге продаж',
                              'Итоговая стоимость продаж, освобождаемых от налога, по книге продаж'), 'R091P'),
                [('080', 'Порядковый номер', NUMBER), ('090', 'Код вида операции', f('OPERA'))] + sales(form, '100'),
                sales_totals(form, '310',
                             ('Всего стоимость продаж по приложению 1 к разделу 9',
                              'Всего сумма налога по приложению 1 к разделу 9',
                              'Всего стоимость продаж, освобождаемых от налога, по приложению 1 к разделу 9'),
                             'R091P')),
        Section(form, '120', 'раздел 12',
                'Раздел 12. Сведения из счетов-фактур, выставленных лицами, указанными в пункте 5 статьи 173 '
                'Налогового кодекса Российской Федерации', 'R120P001',
                [],
                # The invoice as issued, as the section's file names it (no corrected invoice here).
                [('020', 'Номер счета-фактуры', f('DOK_F')),
                 ('030', 'Дата счета-фактуры', "[FormatDateTime('dd.MM.yy', %s.\"DAT_F\")]" % form.lines),
                 ('040', 'ИНН покупателя', f('KINN')),
                 ('050', 'КПП покупателя', f('KKPP')),
                 ('060', 'Код валюты по ОКВ', '643'),
                 ('070', 'Стоимость товаров (работ, услуг), имущественных прав без налога - всего',
                  '[FormatMoney(%s."SUM_K" - %s."NAL_K")]' % (form.lines, form.lines)),
                 ('080', 'Сумма налога, предъявляемая покупателю', f('NAL_G')),
                 ('090', 'Стоимость товаров (работ, услуг), имущественных прав с налогом - всего', f('SUM_G'))],
                []),
    ]


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'reports')
    for s in sections(FORM_2019) + sections(FORM_2015):
        with open(os.path.join(root, s.name + '.xml'), 'w', encoding='utf-8') as out:
            out.write(xml(s))


if __name__ == '__main__':
    main()
