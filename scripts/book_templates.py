#!/usr/bin/env python3
"""Writes the report templates of the books and the journal of invoices (reports/pr_kniga_*.xml,
reports/pr_jurna_*.xml) from the column lists below: the title lines, the numbered columns of each form in
their official order with their headings, the row of column numbers and the "Всего" row, on landscape A4.

The templates are ordinary files of reports/ and may be edited by hand; run this script again only to
rebuild them from the lists (python3 scripts/book_templates.py). Each column is a leaf Col (its number,
heading, width in mm before scaling to the page, the printed text of a row and its total) or a group Grp
(a heading over several columns)."""

import os
import struct
import sys
from xml.sax.saxutils import escape, quoteattr

PAGE_WIDTH = 277.0  # A4 landscape with 10 mm margins
HEAD_SIZE = 5
NUMBER_SIZE = 5
ROW_SIZE = 5.5
TITLE_SIZE = 7
PAD = 0.3  # padding of a heading cell, mm


class Font:
    """Advance widths of a TrueType font (the font the engine prints Arial with), to size the headings."""

    def __init__(self, path):
        data = open(path, 'rb').read()
        tables = {}
        count = struct.unpack('>H', data[4:6])[0]
        for i in range(count):
            tag, _, offset, length = struct.unpack('>4sIII', data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode('latin-1')] = (offset, length)
        head = tables['head'][0]
        self.units = struct.unpack('>H', data[head + 18:head + 20])[0]
        hhea = tables['hhea'][0]
        self.ascent, self.descent = struct.unpack('>hh', data[hhea + 4:hhea + 8])
        metrics = struct.unpack('>H', data[hhea + 34:hhea + 36])[0]
        hmtx = tables['hmtx'][0]
        advances = [struct.unpack('>H', data[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(metrics)]
        self.glyph = {}
        cmap = tables['cmap'][0]
        for i in range(struct.unpack('>H', data[cmap + 2:cmap + 4])[0]):
            platform, encoding, offset = struct.unpack('>HHI', data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
            sub = cmap + offset
            if platform != 3 or encoding != 1 or struct.unpack('>H', data[sub:sub + 2])[0] != 4:
                continue
            segs = struct.unpack('>H', data[sub + 6:sub + 8])[0] // 2
            ends = struct.unpack('>%dH' % segs, data[sub + 14:sub + 14 + 2 * segs])
            starts_at = sub + 16 + 2 * segs
            starts = struct.unpack('>%dH' % segs, data[starts_at:starts_at + 2 * segs])
            deltas = struct.unpack('>%dh' % segs, data[starts_at + 2 * segs:starts_at + 4 * segs])
            ranges_at = starts_at + 4 * segs
            ranges = struct.unpack('>%dH' % segs, data[ranges_at:ranges_at + 2 * segs])
            for k in range(segs):
                for c in range(starts[k], min(ends[k], 0x2200) + 1):
                    if ranges[k] == 0:
                        g = (c + deltas[k]) & 0xFFFF
                    else:
                        at = ranges_at + 2 * k + ranges[k] + 2 * (c - starts[k])
                        g = struct.unpack('>H', data[at:at + 2])[0]
                        g = (g + deltas[k]) & 0xFFFF if g else 0
                    self.glyph[c] = advances[min(g, metrics - 1)]
            break

    def width(self, text, size):
        """Width in mm of the text at `size` points."""
        units = sum(self.glyph.get(ord(ch), self.units // 2) for ch in text)
        return units / self.units * size * 25.4 / 72

    def line(self, size):
        return (self.ascent - self.descent) / self.units * size * 25.4 / 72

    def wrap(self, text, width, size):
        """The number of lines the engine breaks the text into at blanks; None when a word is too wide."""
        lines, current = 0, ''
        for word in text.split(' '):
            if self.width(word, size) > width:
                return None
            trial = (current + ' ' + word) if current else word
            if self.width(trial, size) <= width:
                current = trial
            else:
                lines += 1
                current = word
        return lines + 1


FONT = Font(os.environ.get('VANOR_REPORT_FONT', '/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf'))


class Col:
    def __init__(self, num, head, width, cell='', total=None, align='left', rotate=False):
        self.num, self.head, self.width = num, head, width
        self.cell, self.total, self.align, self.rotate = cell, total, align, rotate


class Grp:
    def __init__(self, head, children):
        self.head, self.children = head, children


def leaves(cols):
    for c in cols:
        if isinstance(c, Grp):
            yield from leaves(c.children)
        else:
            yield c


def depth(cols):
    return max((1 + depth(c.children)) if isinstance(c, Grp) else 0 for c in cols)


def fmt(x):
    return ('%.2f' % x).rstrip('0').rstrip('.')


def text(left, top, width, height, body, size, align='center', valign='middle', frame='all', bold=False,
         rotate=False, fmt_=None, wrap=True, padding=None):
    attrs = [('left', fmt(left)), ('top', fmt(top)), ('width', fmt(width)), ('height', fmt(height))]
    if frame != 'none':
        attrs.append(('frame', frame))
    attrs.append(('size', fmt(size)))
    if bold:
        attrs.append(('bold', 'true'))
    if align != 'left':
        attrs.append(('align', align))
    if valign != 'top':
        attrs.append(('valign', valign))
    if rotate:
        attrs.append(('rotation', '90'))
    if fmt_:
        attrs.append(('format', fmt_))
    if not wrap:
        attrs.append(('wrap', 'false'))
    if padding is not None:
        attrs.append(('padding', fmt(padding)))
    a = ' '.join('%s=%s' % (k, quoteattr(v)) for k, v in attrs)
    return '    <text %s>%s</text>' % (a, escape(body))


class Form:
    """One printed form: title lines, columns, data set."""

    def __init__(self, name, comment, dataset, title, columns, head_height, totals=True,
                 footer_lines=(), total_label='Всего'):
        self.name, self.comment, self.dataset, self.title = name, comment, dataset, title
        self.columns, self.head_height = columns, head_height
        self.totals, self.footer_lines, self.total_label = totals, footer_lines, total_label

    def scale(self):
        total = sum(c.width for c in leaves(self.columns))
        return PAGE_WIDTH / total

    def layout(self):
        """Places the columns across the page and sizes the heading rows so that every heading fits whole:
        a heading whose longest word is wider than its column reads bottom to top."""
        k = self.scale()
        x = 0.0
        for c in leaves(self.columns):
            c.x, c.w = x, c.width * k
            x += c.w
        line = FONT.line(HEAD_SIZE)
        self.group_rows = [0.0] * depth(self.columns)

        def visit(cols, level):
            for c in cols:
                if isinstance(c, Grp):
                    ls = list(leaves(c.children))
                    n = FONT.wrap(c.head, ls[-1].x + ls[-1].w - ls[0].x - 2 * PAD, HEAD_SIZE)
                    if n is None:
                        sys.exit('%s: a word of "%s" is wider than its columns' % (self.name, c.head))
                    self.group_rows[level] = max(self.group_rows[level], n * line + 2 * PAD + 0.3)
                    visit(c.children, level + 1)
                else:
                    c.level = level

        visit(self.columns, 0)
        height = self.head_height
        for c in leaves(self.columns):
            c.top = sum(self.group_rows[:c.level])
            n = None if c.rotate else FONT.wrap(c.head, c.w - 2 * PAD, HEAD_SIZE)
            if n is None:
                c.rotate = True
            else:
                height = max(height, c.top + n * line + 2 * PAD + 0.3)
        for c in leaves(self.columns):
            while c.rotate:
                n = FONT.wrap(c.head, height - c.top - 2 * PAD, HEAD_SIZE)
                if n is not None and n * line <= c.w - 2 * PAD:
                    break
                height += 0.5
                if height > 70:
                    sys.exit('%s: "%s" does not fit its column' % (self.name, c.head))
        self.head_height = height
        # An amount of millions and an entrepreneur's INN fit their cells on one line.
        widest = FONT.width('-1234567-89', ROW_SIZE) + 0.8
        inn = FONT.width('770100000017/', ROW_SIZE) + 0.8
        for c in leaves(self.columns):
            if c.total and c.w < widest:
                sys.exit('%s: column %s is too narrow for an amount of millions' % (self.name, c.num))
            if 'KINN_G' in c.cell and c.w < inn:
                sys.exit('%s: column %s is too narrow for an INN' % (self.name, c.num))

    def xml_start(self):
        """The opening lines of the template: its name, the landscape page and the font of the rows."""
        return ['<?xml version="1.0" encoding="UTF-8"?>',
                '<!-- %s -->' % escape(self.comment),
                '<!-- Made by scripts/book_templates.py. -->',
                '<report name="%s">' % self.name,
                '  <page paper="A4" orientation="landscape" left="10" top="10" right="10" bottom="8"/>',
                '  <font name="Arial" size="%s"/>' % fmt(ROW_SIZE)]

    def title_texts(self, out):
        """The title lines from the top of the first sheet: the form's name, then a bold line where the label
        is empty, else a label with its value on a rule. Returns the height they take."""
        y = 0.0
        for i, line in enumerate(self.title):
            if i == 0:
                out.append(text(0, y, PAGE_WIDTH, 5, line, TITLE_SIZE + 2, bold=True, frame='none'))
            elif not line[0]:
                out.append(text(0, y, PAGE_WIDTH, 5, line[1], TITLE_SIZE + 1, bold=True, frame='none'))
            else:
                label, value = line
                out.append(text(0, y, PAGE_WIDTH, 5, label, TITLE_SIZE, align='left', frame='none', wrap=False))
                out.append(text(label_width(label), y, PAGE_WIDTH - label_width(label), 5, value, TITLE_SIZE,
                                align='left', frame='b', wrap=False))
            y += 5
        return y

    def rows_band(self, out):
        """One row an entry, each cell growing with its text."""
        out.append('  <band type="masterData" name="Rows" dataset="%s" height="4" stretch="true">' % self.dataset)
        for c in leaves(self.columns):
            out.append(text(c.x, 0, c.w, 4, c.cell, ROW_SIZE, align=c.align, valign='top', padding=0.4))
        out.append('  </band>')

    def xml(self):
        self.layout()
        out = self.xml_start()
        # Title lines of the form, on the first sheet.
        title_height = 5.0 * len(self.title) + 2
        out.append('  <band type="reportTitle" height="%s">' % fmt(title_height))
        self.title_texts(out)
        out.append('  </band>')
        # Headings and column numbers, repeated on every sheet.
        numbers_h = 3.5
        out.append('  <band type="pageHeader" height="%s">' % fmt(self.head_height + numbers_h))
        self.emit_heads(out, self.columns, 0, 0.0)
        for c in leaves(self.columns):
            out.append(text(c.x, self.head_height, c.w, numbers_h, c.num, NUMBER_SIZE, padding=0.3))
        out.append('  </band>')
        # One row an entry.
        self.rows_band(out)
        if self.totals:
            tot = [c for c in leaves(self.columns) if c.total]
            first = min(c.x for c in tot)
            out.append('  <band type="summary" height="%s">' % fmt(5 + 6 * len(self.footer_lines)))
            out.append(text(0, 0, first, 5, self.total_label, ROW_SIZE + 1, align='right', bold=True, frame='none'))
            for c in leaves(self.columns):
                if c.x + 0.001 < first:
                    continue
                body = '[SUM(%s."%s")]' % (self.dataset, c.total) if c.total else ''
                out.append(text(c.x, 0, c.w, 5, body, ROW_SIZE, align='right', bold=True,
                                fmt_='money' if c.total else None, padding=0.4))
            self.emit_footer(out, 7)
            out.append('  </band>')
        elif self.footer_lines:
            out.append('  <band type="summary" height="%s">' % fmt(6 * len(self.footer_lines) + 2))
            self.emit_footer(out, 2)
            out.append('  </band>')
        out.append('  <band type="pageFooter" height="4">')
        out.append(text(0, 0.5, PAGE_WIDTH, 3.5, 'Лист [Page]', 6, align='right', frame='none'))
        out.append('  </band>')
        out.append('</report>')
        return '\n'.join(out) + '\n'

    def emit_footer(self, out, top):
        # Signature lines: the caption, a line for the signature and one for the name, each captioned below.
        y = top
        for label, value, under in self.footer_lines:
            x = max(110.0, label_width(label))
            out.append(text(0, y, x, 4, label, TITLE_SIZE, align='left', frame='none', wrap=False))
            if under[0]:
                out.append(text(x, y, 55, 4, '', TITLE_SIZE, frame='b'))
                out.append(text(x, y + 4, 55, 2, under[0], 4, frame='none', padding=0))
            out.append(text(x + 60, y, 80, 4, value, TITLE_SIZE, align='center', frame='b', wrap=False))
            if under[1]:
                out.append(text(x + 60, y + 4, 80, 2, under[1], 4, frame='none', padding=0))
            y += 6

    def emit_heads(self, out, cols, level, top):
        for c in cols:
            if isinstance(c, Grp):
                ls = list(leaves(c.children))
                left, right = ls[0].x, ls[-1].x + ls[-1].w
                h = self.group_rows[level]
                out.append(text(left, top, right - left, h, c.head, HEAD_SIZE, padding=PAD))
                self.emit_heads(out, c.children, level + 1, top + h)
            else:
                out.append(text(c.x, top, c.w, self.head_height - top, c.head, HEAD_SIZE, rotate=c.rotate,
                                padding=PAD))


def label_width(label):
    # Room for a title line's caption at its own size, and a little air.
    return max(20.0, FONT.width(label, TITLE_SIZE) + 3)


def f(ds, field):
    return '[%s."%s"]' % (ds, field)


def numdate(ds, number, date):
    """A document's number followed by " от " and its date, when it has one."""
    return '[%s."%s"][IIF(%s."%s" <> \'\', \' от \' + %s."%s", \'\')]' % (ds, number, ds, date, ds, date)


def inn_kpp(ds, slash=''):
    """INN, then the KPP on a line of its own when there is one. The 2014 rows end the INN with "/" already;
    the older rows are given `slash`."""
    return '[%s."KINN_G"][IIF(%s."KKPP_G" <> \'\', \'%s\n\' + %s."KKPP_G", \'\')]' % (ds, ds, slash, ds)


# ----------------------------------------------------------------------------------------------------------
# Headings. Where a heading of an edition is not known from the published text, the nearest known official
# wording stands (see reports/README.md, "Books and journal").

SALE_VALUE = ('Стоимость продаж по счету-фактуре, разница стоимости по корректировочному счету-фактуре '
              '(включая НДС)')
SALE_TAXED = ('Стоимость продаж, облагаемых налогом, по счету-фактуре, разница стоимости по корректировочному '
              'счету-фактуре (без НДС) в рублях и копейках, по ставке')
SALE_TAX = ('Сумма НДС по счету-фактуре, разница суммы налога по корректировочному счету-фактуре в рублях и '
            'копейках, по ставке')
SALE_EXEMPT = ('Стоимость продаж, освобождаемых от налога, по счету-фактуре, разница стоимости по '
               'корректировочному счету-фактуре в рублях и копейках')
TRACE = [
    ('Регистрационный номер декларации на товары или регистрационный номер партии товара, подлежащего '
     'прослеживаемости'),
    'Код количественной единицы измерения товара, используемой в целях осуществления прослеживаемости',
    ('Количество товара, подлежащего прослеживаемости, в количественной единице измерения товара, '
     'используемой в целях осуществления прослеживаемости'),
    'Стоимость товара, подлежащего прослеживаемости, без НДС в рублях',
]
# 2026: the published headings of the new columns were not found (see reports/README.md). Until they are,
# the nearest official wording stands: "Номер и дата счета-фактуры" (column 4 of the journal) over the
# advance invoices of 11а and the shipment invoice of 7а, the rate of 14 and 17 worded as the other rates
# are, and 14а/17а with the two official rate headings they now join.
HEAD_11A = 'Номер и дата счета-фактуры'
HEAD_7A = 'Номер и дата счета-фактуры'
RATE_2026_GENERAL = '22 процента'
RATE_2026_FORMER = '20 процентов или 18 процентов'


def sales_title():
    return ['КНИГА ПРОДАЖ',
            ('Продавец', '[frxS_OFFIC."NAMEP"]'),
            ('Идентификационный номер и код причины постановки на учет налогоплательщика-продавца', '[cINN_KPP]'),
            ('Продажа за период с', '[DT1_]  по  [DT2_]   [KLIEN_]')]


def purchase_title():
    return ['КНИГА ПОКУПОК',
            ('Покупатель', '[frxS_OFFIC."NAMEP"]'),
            ('Идентификационный номер и код причины постановки на учет налогоплательщика-покупателя',
             '[cINN_KPP]'),
            ('Покупка за период с', '[DT1_]  по  [DT2_]   [KLIEN_]')]


SIGNATURES = [
    ('Главный бухгалтер', '[frxS_OFFIC."GFIO_G"]', ('(подпись)', '(ф.и.о.)')),
    ('Индивидуальный предприниматель', '[frxS_OFFIC."IPFIO_G"]', ('(подпись)', '(ф.и.о.)')),
    ('Реквизиты свидетельства о государственной регистрации индивидуального предпринимателя',
     '[frxS_OFFIC."SVIDE_G"]', ('', '')),
]


def sales_2014(name, edition):
    """The sales book of 2014 and its later editions: 2017 adds 3а and 3б, 2021 (19.01.2019 with the changes
    of 02.04.2021) the 20 % columns and 20-23, 2026 column 11а and 22 %."""
    ds = 'frxPR_KNIGA14'
    cols = [Col('1', '№ п/п', 6, '[Line]', align='center'),
            Col('2', 'Код вида операции', 6, f(ds, 'OPERA'), align='center'),
            Col('3', 'Номер и дата счета-фактуры продавца', 14, numdate(ds, 'DOK_F_G', 'DAT_F_G'))]
    if edition >= 2017:
        cols += [Col('3а', 'Регистрационный номер таможенной декларации', 12, f(ds, 'GTD')),
                 Col('3б', 'Код вида товара', 5, '')]
    cols += [Col('4', 'Номер и дата исправления счета-фактуры продавца', 10, numdate(ds, 'DOK_FI_G', 'DAT_FI_G')),
             Col('5', 'Номер и дата корректировочного счета-фактуры продавца', 13,
                 numdate(ds, 'DOK_K_G', 'DAT_K_G')),
             Col('6', 'Номер и дата исправления корректировочного счета-фактуры продавца', 11,
                 numdate(ds, 'DOK_KI_G', 'DAT_KI_G')),
             Col('7', 'Наименование покупателя', 16, f(ds, 'KNAM_G')),
             Col('8', 'ИНН/КПП покупателя', 17, inn_kpp(ds)),
             Grp('Сведения о посреднике (комиссионере, агенте)',
                 [Col('9', 'наименование посредника', 8), Col('10', 'ИНН/КПП посредника', 8)]),
             Col('11', 'Номер и дата документа, подтверждающего оплату', 13, numdate(ds, 'DOK_O_G', 'DAT_O_G'))]
    if edition >= 2026:
        cols.append(Col('11а', HEAD_11A, 13, f(ds, 'DOK_AV_G'), rotate=True))
    cols.append(Col('12', 'Наименование и код валюты', 5, ''))
    cols.append(Grp(SALE_VALUE, [Col('13а', 'в валюте счета-фактуры', 6, ''),
                                 Col('13б', 'в рублях и копейках', 15, f(ds, 'SUM_G'), 'SUM_K', 'right')]))
    money = lambda n, h, g: Col(n, h, 14, f(ds, g), g[:-1] + 'K', 'right')
    if edition >= 2026:
        taxed = [money('14', RATE_2026_GENERAL, 'STO_22_G'), money('14а', RATE_2026_FORMER, 'STO_20_G')]
        tax = [money('17', RATE_2026_GENERAL, 'NAL_22_G'), money('17а', RATE_2026_FORMER, 'NAL_20_G')]
    elif edition >= 2021:
        taxed = [money('14', '20 процентов', 'STO_20_G'), money('14а', '18 процентов', 'STO_18_G')]
        tax = [money('17', '20 процентов', 'NAL_20_G'), money('17а', '18 процентов', 'NAL_18_G')]
    else:
        taxed = [money('14', '18 процентов', 'STO_18_G')]
        tax = [money('17', '18 процентов', 'NAL_18_G')]
    cols.append(Grp(SALE_TAXED, taxed + [money('15', '10 процентов', 'STO_10_G'),
                                         money('16', '0 процентов', 'STO_00_G')]))
    cols.append(Grp(SALE_TAX, tax + [money('18', '10 процентов', 'NAL_10_G')]))
    cols.append(Col('19', SALE_EXEMPT, 15, f(ds, 'STO_NE_G'), 'STO_NE_K', 'right'))
    if edition >= 2021:
        cols += [Col(str(20 + i), h, w, '', rotate=True) for i, (h, w) in enumerate(zip(TRACE, [10, 8, 10, 7]))]
    names = {2014: '30.07.2014', 2017: '19.08.2017', 2021: '19.01.2019 с изменениями от 02.04.2021', 2026: '2026 года'}
    return Form(name, 'Книга продаж, форма в редакции %s.' % names[edition], ds, sales_title(), cols,
                head_height=12)


PURCHASE_VALUE = ('Стоимость покупок по счету-фактуре, разница стоимости по корректировочному счету-фактуре '
                  '(включая НДС) в валюте счета-фактуры')
PURCHASE_TAX = ('Сумма НДС по счету-фактуре, разница суммы НДС по корректировочному счету-фактуре, '
                'принимаемая к вычету, в рублях и копейках')


def purchases_2014(name, edition):
    """The purchase book of 2014; 2017 renames the 11-12 group and 13; 2021 adds 17-19; 2026 column 7а."""
    ds = 'frxPR_KNIGA14'
    cols = [Col('1', '№ п/п', 6, '[Line]', align='center'),
            Col('2', 'Код вида операции', 8, f(ds, 'OPERA'), align='center'),
            Col('3', 'Номер и дата счета-фактуры продавца', 16, numdate(ds, 'DOK_F_G', 'DAT_F_G')),
            Col('4', 'Номер и дата исправления счета-фактуры продавца', 11, numdate(ds, 'DOK_FI_G', 'DAT_FI_G')),
            Col('5', 'Номер и дата корректировочного счета-фактуры продавца', 14,
                numdate(ds, 'DOK_K_G', 'DAT_K_G')),
            Col('6', 'Номер и дата исправления корректировочного счета-фактуры продавца', 12,
                numdate(ds, 'DOK_KI_G', 'DAT_KI_G')),
            Col('7', 'Номер и дата документа, подтверждающего уплату налога', 14,
                numdate(ds, 'DOK_O_G', 'DAT_O_G'))]
    if edition >= 2026:
        cols.append(Col('7а', HEAD_7A, 14, f(ds, 'DOK_AV_G')))
    cols += [Col('8', 'Дата принятия на учет товаров (работ, услуг), имущественных прав', 12, f(ds, 'DAT_T_G'),
                 align='center'),
             Col('9', 'Наименование продавца', 28, f(ds, 'KNAM_G')),
             Col('10', 'ИНН/КПП продавца', 16, inn_kpp(ds))]
    if edition >= 2017:
        cols += [Grp('Сведения о посреднике (комиссионере, агенте, экспедиторе, лице, выполняющем функции '
                     'застройщика)', [Col('11', 'наименование посредника', 14), Col('12', 'ИНН/КПП посредника', 12)]),
                 Col('13', 'Регистрационный номер таможенной декларации', 16, f(ds, 'GTD'))]
    else:
        cols += [Grp('Сведения о посреднике (комиссионере, агенте)',
                     [Col('11', 'наименование посредника', 14), Col('12', 'ИНН/КПП посредника', 12)]),
                 Col('13', 'Номер таможенной декларации', 16, f(ds, 'GTD'))]
    cols += [Col('14', 'Наименование и код валюты', 9, ''),
             Col('15', PURCHASE_VALUE, 18, f(ds, 'SUM_G'), 'SUM_K', 'right'),
             Col('16', PURCHASE_TAX, 18, f(ds, 'NAL_G'), 'NAL_K', 'right')]
    if edition >= 2021:
        cols += [Col(str(17 + i), h, 9, '', rotate=True) for i, h in enumerate(TRACE[:3])]
    names = {2014: '30.07.2014', 2021: '19.08.2017 с изменениями от 02.04.2021', 2026: '2026 года'}
    return Form(name, 'Книга покупок, форма в редакции %s.' % names[edition], ds, purchase_title(), cols,
                head_height=12)


def sales_2011():
    ds = 'frxPR_KNIGA11'
    money = lambda n, h, g, w=13: Col(n, h, w, f(ds, g), g[:-1] + 'K', 'right')
    cols = [Col('1', 'N п/п', 6, '[Line]', align='center'),
            Col('2', 'Номер и дата счета-фактуры продавца', 17, numdate(ds, 'DOK_F_G', 'DAT_F_G')),
            Col('3', 'Номер и дата исправления счета-фактуры продавца', 12, numdate(ds, 'DOK_FI_G', 'DAT_FI_G')),
            Col('4', 'Номер и дата корректировочного счета-фактуры продавца', 15, numdate(ds, 'DOK_K_G', 'DAT_K_G')),
            Col('5', 'Номер и дата исправления корректировочного счета-фактуры продавца', 13,
                numdate(ds, 'DOK_KI_G', 'DAT_KI_G')),
            Col('6', 'Наименование покупателя', 34, f(ds, 'KNAM_G')),
            Col('7', 'ИНН/КПП покупателя', 16, inn_kpp(ds, '/')),
            Col('8', 'Дата оплаты счета-фактуры продавца', 12, f(ds, 'DAT_O_G'), align='center'),
            Grp(SALE_VALUE, [Col('9а', 'в валюте счета-фактуры', 11, ''), money('9б', 'в рублях и копейках', 'SUM_G', 15)]),
            Grp('В том числе', [
                Grp('стоимость продаж, облагаемых налогом, по ставке', [
                    Grp('18 процентов', [money('10а', 'стоимость продаж без НДС', 'STO_18_G'),
                                         money('10б', 'сумма НДС', 'NAL_18_G')]),
                    Grp('10 процентов', [money('11а', 'стоимость продаж без НДС', 'STO_10_G'),
                                         money('11б', 'сумма НДС', 'NAL_10_G')]),
                    money('12', '0 процентов', 'STO_00_G')]),
                money('13', 'стоимость продаж, освобождаемых от налога', 'STO_NE_G')])]
    return Form('pr_kniga_r11', 'Книга продаж, форма от 26.12.2011.', ds, sales_title(), cols, head_height=12, footer_lines=SIGNATURES)


def purchases_2011():
    ds = 'frxPR_KNIGA11'
    money = lambda n, h, g, w=13: Col(n, h, w, f(ds, g), g[:-1] + 'K', 'right')
    cols = [Col('1', 'N п/п', 6, '[Line]', align='center'),
            Col('2', 'Номер и дата счета-фактуры продавца', 16, numdate(ds, 'DOK_F_G', 'DAT_F_G')),
            Col('3', 'Номер и дата исправления счета-фактуры продавца', 12, numdate(ds, 'DOK_FI_G', 'DAT_FI_G')),
            Col('4', 'Номер и дата корректировочного счета-фактуры продавца', 14, numdate(ds, 'DOK_K_G', 'DAT_K_G')),
            Col('5', 'Номер и дата исправления корректировочного счета-фактуры продавца', 12,
                numdate(ds, 'DOK_KI_G', 'DAT_KI_G')),
            Col('6', 'Дата оплаты счета-фактуры продавца', 11, f(ds, 'DAT_O_G'), align='center'),
            Col('7', 'Дата принятия на учет товаров (работ, услуг), имущественных прав', 12, f(ds, 'DAT_T_G'),
                align='center'),
            Col('8', 'Наименование продавца', 28, f(ds, 'KNAM_G')),
            Col('9', 'ИНН/КПП продавца', 16, inn_kpp(ds, '/')),
            Col('10', 'Страна происхождения товара. Номер таможенной декларации', 16, f(ds, 'LCOD_GTD_G')),
            Grp('Стоимость покупок по счету-фактуре, разница стоимости по корректировочному счету-фактуре '
                '(включая НДС)', [Col('11а', 'в валюте счета-фактуры', 10, ''),
                                  money('11б', 'в рублях и копейках', 'SUM_G', 14)]),
            Grp('В том числе', [
                Grp('стоимость покупок, облагаемых налогом, по ставке', [
                    Grp('18 процентов', [money('12а', 'стоимость покупок без НДС', 'STO_18_G'),
                                         money('12б', 'сумма НДС', 'NAL_18_G')]),
                    Grp('10 процентов', [money('13а', 'стоимость покупок без НДС', 'STO_10_G'),
                                         money('13б', 'сумма НДС', 'NAL_10_G')]),
                    money('14', '0 процентов', 'STO_00_G')]),
                money('15', 'стоимость покупок, освобождаемых от налога', 'STO_NE_G')])]
    return Form('pr_kniga_p11', 'Книга покупок, форма от 26.12.2011.', ds, purchase_title(), cols,
                head_height=12, footer_lines=SIGNATURES)


def sales_2009():
    ds = 'frxPR_KNIGA'
    money = lambda n, h, g, w=14: Col(n, h, w, f(ds, g), g[:-1] + 'K', 'right')
    cols = [Col('1', 'Дата и номер счета-фактуры продавца', 22, f(ds, 'DOK_F_G')),
            Col('2', 'Наименование покупателя', 45, f(ds, 'KNAM_G')),
            Col('3', 'ИНН покупателя', 17, f(ds, 'KINN_G'), align='center'),
            Col('3а', 'КПП покупателя', 13, f(ds, 'KKPP_G'), align='center'),
            Col('3б', 'Дата оплаты счета-фактуры продавца', 16, f(ds, 'DAT_O_G'), align='center'),
            money('4', 'Всего продаж, включая НДС', 'SUM_G', 16),
            Grp('В том числе', [
                Grp('продажи, облагаемые налогом по ставке', [
                    Grp('18 процентов (5)', [money('5а', 'стоимость продаж без НДС', 'STO_18_G'),
                                             money('5б', 'сумма НДС', 'NAL_18_G')]),
                    Grp('10 процентов (6)', [money('6а', 'стоимость продаж без НДС', 'STO_10_G'),
                                             money('6б', 'сумма НДС', 'NAL_10_G')]),
                    money('7', '0 процентов', 'STO_00_G'),
                    Grp('20 процентов* (8)', [money('8а', 'стоимость продаж без НДС', 'STO_20_G'),
                                              money('8б', 'сумма НДС', 'NAL_20_G')])]),
                money('9', 'продажи, освобождаемые от налога', 'STO_NE_G')])]
    return Form('pr_kniga_r', 'Книга продаж, форма в редакции от 26.05.2009.', ds, sales_title(), cols,
                head_height=12, footer_lines=SIGNATURES)


def purchases_2009():
    ds = 'frxPR_KNIGA'
    money = lambda n, h, g, w=14: Col(n, h, w, f(ds, g), g[:-1] + 'K', 'right')
    cols = [Col('1', 'N п/п', 7, '[Line]', align='center'),
            Col('2', 'Дата и номер счета-фактуры продавца', 21, f(ds, 'DOK_F_G')),
            Col('3', 'Дата оплаты счета-фактуры продавца', 15, f(ds, 'DAT_O_G'), align='center'),
            Col('4', 'Дата принятия на учет товаров (работ, услуг)', 13, f(ds, 'DAT_T_G'), align='center'),
            Col('5', 'Наименование продавца', 36, f(ds, 'KNAM_G')),
            Col('5а', 'ИНН продавца', 16, f(ds, 'KINN_G'), align='center'),
            Col('5б', 'КПП продавца', 13, f(ds, 'KKPP_G'), align='center'),
            Col('6', 'Страна происхождения товара. Номер ГТД', 20, f(ds, 'LAND_GTD_G')),
            money('7', 'Всего покупок, включая НДС', 'SUM_G', 16),
            Grp('В том числе', [
                Grp('покупки, облагаемые налогом по ставке', [
                    Grp('18 процентов (8)', [money('8а', 'стоимость покупок без НДС', 'STO_18_G'),
                                             money('8б', 'сумма НДС', 'NAL_18_G')]),
                    Grp('10 процентов (9)', [money('9а', 'стоимость покупок без НДС', 'STO_10_G'),
                                             money('9б', 'сумма НДС', 'NAL_10_G')]),
                    money('10', '0 процентов', 'STO_00_G'),
                    Grp('20 процентов* (11)', [money('11а', 'стоимость покупок без НДС', 'STO_20_G'),
                                               money('11б', 'сумма НДС', 'NAL_20_G')])]),
                money('12', 'покупки, освобождаемые от налога', 'STO_NE_G')])]
    return Form('pr_kniga_p', 'Книга покупок, форма в редакции от 26.05.2009.', ds, purchase_title(), cols,
                head_height=12, footer_lines=SIGNATURES)


def journal_title(part):
    return ['ЖУРНАЛ УЧЕТА ПОЛУЧЕННЫХ И ВЫСТАВЛЕННЫХ СЧЕТОВ-ФАКТУР',
            ('Наименование налогоплательщика', '[frxS_OFFIC."NAMEP"]'),
            ('ИНН/КПП налогоплательщика',
             '[frxS_OFFIC."INN"][IIF(frxS_OFFIC."KPP" <> \'\', \'/\' + frxS_OFFIC."KPP", \'\')]'),
            ('за', '[KVA_]  квартал  [GOD_]  года'),
            ('', part)]


def journal_amounts(ds, first):
    n = first
    m = lambda k, h, g: Col(str(k), h, 14, f(ds, g), None, 'right')
    return [m(n, 'Стоимость товаров (работ, услуг), имущественных прав по счету-фактуре', 'SUM_G'),
            m(n + 1, 'В том числе сумма НДС по счету-фактуре', 'NAL_G'),
            Grp('Разница стоимости с учетом НДС по корректировочному счету-фактуре',
                [m(n + 2, 'уменьшение', 'SUMUM_G'), m(n + 3, 'увеличение', 'SUMUV_G')]),
            Grp('Разница НДС по корректировочному счету-фактуре',
                [m(n + 4, 'уменьшение', 'NALUM_G'), m(n + 5, 'увеличение', 'NALUV_G')])]


def journal_2014(name, issued, edition):
    ds = 'frxPR_JURNA14'
    agents = ('заполняется комиссионером (агентом), экспедитором, застройщиком или техническим заказчиком'
              if edition >= 2017 else 'заполняется комиссионером (агентом), экспедитором, застройщиком')
    cols = [Col('1', '№ п/п', 6, '[Line]', align='center'),
            Col('2', 'Дата выставления' if issued else 'Дата получения', 11, f(ds, 'DAT_G_G'), align='center'),
            Col('3', 'Код вида операции', 8, f(ds, 'OPERA'), align='center'),
            Col('4', 'Номер и дата счета-фактуры', 16, numdate(ds, 'DOK_F_G', 'DAT_F_G')),
            Col('5', 'Номер и дата исправления счета-фактуры', 12, numdate(ds, 'DOK_FI_G', 'DAT_FI_G')),
            Col('6', 'Номер и дата корректировочного счета-фактуры', 15, numdate(ds, 'DOK_K_G', 'DAT_K_G')),
            Col('7', 'Номер и дата исправления корректировочного счета-фактуры', 13,
                numdate(ds, 'DOK_KI_G', 'DAT_KI_G')),
            Col('8', 'Наименование покупателя' if issued else 'Наименование продавца', 30, f(ds, 'KNAM_G')),
            Col('9', 'ИНН/КПП покупателя' if issued else 'ИНН/КПП продавца', 16, inn_kpp(ds))]
    if issued:
        cols.append(Grp('Сведения о посреднической деятельности, указанные в счете-фактуре, полученном от '
                        'продавца (%s)' % agents,
                        [Col('10', 'наименование продавца', 16), Col('11', 'ИНН/КПП продавца', 13),
                         Col('12', 'номер и дата счета-фактуры, полученного от продавца', 14)]))
    else:
        cols.append(Grp('Сведения о посреднической деятельности (%s)' % agents,
                        [Col('10', 'наименование субкомиссионера (субагента)', 16),
                         Col('11', 'ИНН/КПП субкомиссионера (субагента)', 13)]))
        cols.append(Col('12', 'Код вида сделки', 9, ''))
    cols.append(Col('13', 'Наименование и код валюты', 9, ''))
    cols += journal_amounts(ds, 14)
    part = 'Часть 1. Выставленные счета-фактуры' if issued else 'Часть 2. Полученные счета-фактуры'
    names = {2014: '30.07.2014', 2017: '19.08.2017'}
    return Form(name, 'Журнал учета полученных и выставленных счетов-фактур, %s, форма в редакции %s.' %
                (part, names[edition]), ds, journal_title(part), cols, head_height=12,
                totals=False)


def journal_2011(name, issued):
    ds = 'frxPR_JURNA'
    revision = '[IIF(%s."DOK_K_G" <> \'\', \'\', %s."DOK_I_G" + IIF(%s."DAT_I_G" <> \'\', \' от \' + %s."DAT_I_G", \'\'))]'
    revision_k = '[IIF(%s."DOK_K_G" <> \'\', %s."DOK_I_G" + IIF(%s."DAT_I_G" <> \'\', \' от \' + %s."DAT_I_G", \'\'), \'\')]'
    cols = [Col('1', 'N п/п', 6, '[Line]', align='center'),
            Col('2', 'Дата выставления' if issued else 'Дата получения', 11, f(ds, 'DAT_G_G'), align='center'),
            Col('3', 'Код способа выставления' if issued else 'Код способа получения', 9, f(ds, 'VIDAN'),
                align='center'),
            Col('4', 'Номер и дата счета-фактуры', 16, numdate(ds, 'DOK_F_G', 'DAT_F_G')),
            Col('5', 'Номер и дата исправления счета-фактуры', 12, revision % ((ds,) * 4)),
            Col('6', 'Номер и дата корректировочного счета-фактуры', 15, numdate(ds, 'DOK_K_G', 'DAT_K_G')),
            Col('7', 'Номер и дата исправления корректировочного счета-фактуры', 13, revision_k % ((ds,) * 4)),
            Col('8', 'Наименование покупателя' if issued else 'Наименование продавца', 32, f(ds, 'KNAM_G')),
            Col('9', 'ИНН/КПП покупателя' if issued else 'ИНН/КПП продавца', 16, inn_kpp(ds))]
    if issued:
        cols.append(Grp('Сведения о посреднической деятельности (заполняется комиссионером (агентом))',
                        [Col('10', 'наименование продавца', 18), Col('11', 'ИНН/КПП продавца', 14)]))
        cols += journal_amounts(ds, 12)
    else:
        cols.append(Grp('Сведения о посреднической деятельности (заполняется комиссионером (агентом))',
                        [Col('10', 'наименование субкомиссионера (субагента)', 18),
                         Col('11', 'ИНН/КПП субкомиссионера (субагента)', 14)]))
        cols.append(Col('12', 'Код вида сделки', 9, ''))
        cols += journal_amounts(ds, 13)
    part = 'Часть 1. Выставленные счета-фактуры' if issued else 'Часть 2. Полученные счета-фактуры'
    return Form(name, 'Журнал учета полученных и выставленных счетов-фактур, %s, форма от 26.12.2011.' % part,
                ds, journal_title(part), cols, head_height=12, totals=False)


def shifted(lines, dy):
    """The objects of `lines` moved down by dy mm."""
    import re
    return [re.sub(r' top="([0-9.]+)"', lambda m: ' top="%s"' % fmt(float(m.group(1)) + dy), x, count=1)
            for x in lines]


class Sheet(Form):
    """An additional sheet of a book: the book's columns under the sheet's own title lines, the row "Итого" (the
    totals the sheet starts from) before its rows and the row "Всего" (the totals after them) at its end. Both
    rows print the header's own values, which the program passes as the variables ITOGO_<column> and
    VSEGO_<column>; the number, date, period and year come as cDopNum, cDopDat, cPeriod and cYear."""

    def __init__(self, name, book, title, comment, footer):
        super().__init__(name, comment, book.dataset, title, book.columns, 12, footer_lines=footer)

    def totals_row(self, out, top, label, prefix, bold):
        tot = [c for c in leaves(self.columns) if c.total]
        first = min(c.x for c in tot)
        out.append(text(0, top, first, 5, label, ROW_SIZE + 1, align='right', bold=True, frame='none'))
        for c in leaves(self.columns):
            if c.x + 0.001 < first:
                continue
            body = '[%s%s]' % (prefix, c.total) if c.total else ''
            out.append(text(c.x, top, c.w, 5, body, ROW_SIZE, align='right', bold=bold,
                            fmt_='money' if c.total else None, padding=0.4))

    def xml(self):
        self.layout()
        numbers_h = 3.5
        heads = []
        self.emit_heads(heads, self.columns, 0, 0.0)
        for c in leaves(self.columns):
            heads.append(text(c.x, self.head_height, c.w, numbers_h, c.num, NUMBER_SIZE, padding=0.3))
        out = self.xml_start()
        # The first sheet: the title lines, the headings and the row "Итого".
        title_height = 5.0 * len(self.title) + 2
        out.append('  <band type="reportTitle" height="%s">'
                   % fmt(title_height + self.head_height + numbers_h + 5))
        y = self.title_texts(out) + 2
        out += shifted(heads, y)
        self.totals_row(out, y + self.head_height + numbers_h, 'Итого', 'ITOGO_', False)
        out.append('  </band>')
        # The headings again at the top of every further sheet.
        out.append('  <band type="pageHeader" height="%s" printOnFirstPage="false">'
                   % fmt(self.head_height + numbers_h))
        out += heads
        out.append('  </band>')
        self.rows_band(out)
        out.append('  <band type="summary" height="%s">' % fmt(5 + 6 * len(self.footer_lines) + 2))
        self.totals_row(out, 0, 'Всего', 'VSEGO_', True)
        self.emit_footer(out, 7)
        out.append('  </band>')
        out.append('  <band type="pageFooter" height="4">')
        out.append(text(0, 0.5, PAGE_WIDTH, 3.5, 'Лист [Page]', 6, align='right', frame='none'))
        out.append('  </band>')
        out.append('</report>')
        return '\n'.join(out) + '\n'


def sheet_title(sales, edition):
    """The title lines of an additional sheet: its number, the organization, its INN/KPP, the tax period and
    the date the sheet was made, worded as each edition words them."""
    book = 'ПРОДАЖ' if sales else 'ПОКУПОК'
    party = 'Продавец' if sales else 'Покупатель'
    inn = ('Идентификационный номер и код причины постановки на учет налогоплательщика-%s'
           % ('продавца' if sales else 'покупателя'))
    if edition >= 2014:
        period, made = 'Налоговый период, год', 'Дополнительный лист составлен'
    elif edition == 2013:
        period = SHEET_PERIOD_2013
        made = 'Дополнительный лист составлен'
    elif edition == 2011:
        period = 'Налоговый период (квартал), год, в котором зарегистрирован счет-фактура до внесения в него исправлений'
        made = 'Дополнительный лист составлен'
    else:
        period = ('Налоговый период (месяц, квартал), год, в котором зарегистрирован счет-фактура до внесения в '
                  'него исправлений,')
        made = 'Дополнительный лист оформлен'
    return ['ДОПОЛНИТЕЛЬНЫЙ ЛИСТ КНИГИ %s № [cDopNum]' % book,
            (party, '[frxS_OFFIC."NAMEP"]'),
            (inn, '[cINN_KPP]'),
            (period, '[cPeriod] [cYear] г.'),
            (made, '[cDopDat]')]


# The 2013 wording of the period line was found cut after "корректировочный счет-ф"; its end is completed
# as the rest of that line reads (see reports/README.md).
SHEET_PERIOD_2013 = ('Налоговый период, год, в котором зарегистрированы счет-фактура, корректировочный '
                     'счет-фактура до внесения в них исправлений')


def sheet_signatures(edition):
    entrepreneur = ('Индивидуальный предприниматель или иное уполномоченное лицо' if edition >= 2017
                    else 'Индивидуальный предприниматель')
    lines = [('Главный бухгалтер', '[frxS_OFFIC."GFIO_G"]', ('(подпись)', '(ф.и.о.)')),
             (entrepreneur, '[frxS_OFFIC."IPFIO_G"]', ('(подпись)', '(ф.и.о.)'))]
    if edition >= 2026:
        lines.append(('Основной государственный регистрационный номер индивидуального предпринимателя',
                      '[frxS_OFFIC."OGRNIP"]', ('', '')))
    else:
        lines.append(SIGNATURES[2])
    return lines


def sheet(name, sales, edition, book_form, label):
    kind = 'продаж' if sales else 'покупок'
    return Sheet(name, book_form, sheet_title(sales, edition),
                 'Дополнительный лист книги %s, форма %s.' % (kind, label), sheet_signatures(edition))


SHEETS = [
    sheet('p_dopli_r26', True, 2026, sales_2014('-', 2026), '2026 года'),
    sheet('p_dopli_r19', True, 2021, sales_2014('-', 2021), 'в редакции 19.01.2019 с изменениями от 02.04.2021'),
    sheet('p_dopli_r172', True, 2017, sales_2014('-', 2017), 'в редакции 19.08.2017'),
    sheet('p_dopli_r14', True, 2014, sales_2014('-', 2014), 'в редакции 30.07.2014'),
    sheet('p_dopli_r13', True, 2013, sales_2011(), 'в редакции 24.10.2013'),
    sheet('p_dopli_r11', True, 2011, sales_2011(), 'от 26.12.2011'),
    sheet('p_dopli_r', True, 2009, sales_2009(), 'в редакции 26.05.2009'),
    sheet('p_dopli_p26', False, 2026, purchases_2014('-', 2026), '2026 года'),
    sheet('p_dopli_p172', False, 2021, purchases_2014('-', 2021),
          'в редакции 19.08.2017 с изменениями от 02.04.2021'),
    sheet('p_dopli_p14', False, 2014, purchases_2014('-', 2014), 'в редакции 30.07.2014'),
    sheet('p_dopli_p13', False, 2013, purchases_2011(), 'в редакции 24.10.2013'),
    sheet('p_dopli_p11', False, 2011, purchases_2011(), 'от 26.12.2011'),
    sheet('p_dopli_p', False, 2009, purchases_2009(), 'в редакции 26.05.2009'),
]


FORMS = [
    sales_2014('pr_kniga_r26', 2026), sales_2014('pr_kniga_r19', 2021), sales_2014('pr_kniga_r172', 2017),
    sales_2014('pr_kniga_r14', 2014), sales_2011(), sales_2009(),
    purchases_2014('pr_kniga_p26', 2026), purchases_2014('pr_kniga_p172', 2021), purchases_2014('pr_kniga_p14', 2014),
    purchases_2011(), purchases_2009(),
    journal_2014('pr_jurna_r172', True, 2017), journal_2014('pr_jurna_r14', True, 2014), journal_2011('pr_jurna_r', True),
    journal_2014('pr_jurna_p172', False, 2017), journal_2014('pr_jurna_p14', False, 2014),
    journal_2011('pr_jurna_p', False),
]


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'reports')
    for form in FORMS + SHEETS:
        with open(os.path.join(root, form.name + '.xml'), 'w', encoding='utf-8') as out:
            out.write(form.xml())


if __name__ == '__main__':
    main()
