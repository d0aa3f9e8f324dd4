#!/usr/bin/env python3
"""Writes the report templates of the correction invoice (reports/p_sf_k*.xml), one per edition of the form:
the appendix note, lines (1) to (4) or (5) of the header, the table whose every line of goods takes four rows
(А before the change, Б after it, В the increase, Г the decrease), the rows "Всего увеличение" and "Всего
уменьшение" and the signatures, on landscape A4.

The templates are ordinary files of reports/ and may be edited by hand; run this script again only to
rebuild them (python3 scripts/correction_templates.py). Headings are measured with the font the engine
prints Arial with (scripts/book_templates.py), so that a template whose heading would be cut is refused."""

import os
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from book_templates import FONT, fmt, text  # noqa: E402

PAGE_WIDTH = 277.0
HEAD_SIZE = 5.5
CELL_SIZE = 6.5
LINE_SIZE = 8
ROW = 4.0  # one of the four rows of a line
HEAD_HEIGHT = 26.0
NUMBERS = 3.5
GROUP = 14.0  # the height of a heading over two columns

ROWS = ['А (до изменения)', 'Б (после изменения)', 'В (увеличение)', 'Г (уменьшение)']


def ds(field):
    return '[frxDOKUM."%s"]' % field


class Col:
    """A column of the table: its number, heading, width (mm before scaling) and what each of the four rows
    prints (one text for all four when the cell spans the line)."""

    def __init__(self, num, head, width, rows, align='center', group=None):
        self.num, self.head, self.width, self.rows, self.align, self.group = num, head, width, rows, align, group


X = 'X'
UNIT = 'Единица измерения'
TRACE_UNIT = 'Количественная единица измерения товара, используемая в целях осуществления прослеживаемости'


def columns(edition):
    name = 'Наименование товара (описание выполненных работ, оказанных услуг), имущественного права'
    cols = []
    if edition >= 2021:
        cols += [Col('1', '№ п/п', 7, ds('PP_G')), Col('1а', name, 30, ds('TOVAR'), 'left'),
                 Col('1б', 'Код вида товара', 10, '-')]
    else:
        cols += [Col('1', name, 46, ds('TOVAR'), 'left')]
    cols += [Col('', '', 22, ROWS, 'left'),
             Col('2', 'код', 9, [ds('EDCOD_G'), ds('EDCOD_G'), X, X], group=UNIT),
             Col('2а', 'условное обозначение (национальное)', 16, [ds('EDIZM_G'), ds('EDIZM_G'), X, X], group=UNIT),
             Col('3', 'Количество (объем)', 15, [ds('KLV1_G'), ds('KLV2_G'), X, X], 'right'),
             Col('4', 'Цена (тариф) за единицу измерения', 17, [ds('CEN1_P'), ds('CEN2_P'), X, X], 'right'),
             Col('5', 'Стоимость товаров (работ, услуг), имущественных прав без налога - всего', 20,
                 [ds('STO1_G'), ds('STO2_G'), ds('STOUV_G'), ds('STOUM_G')], 'right'),
             Col('6', 'В том числе сумма акциза', 14, [ds('AKCIZ_G')] * 4),
             Col('7', 'Налоговая ставка', 12, [ds('NDS_G'), ds('NDS_G'), X, X]),
             Col('8', 'Сумма налога', 18, [ds('NAL1_G'), ds('NAL2_G'), ds('NALUV_G'), ds('NALUM_G')], 'right'),
             Col('9', 'Стоимость товаров (работ, услуг), имущественных прав с налогом - всего', 20,
                 [ds('SUM1_G'), ds('SUM2_G'), ds('SUMUV_G'), ds('SUMUM_G')], 'right')]
    if edition >= 2021:
        # Traceable goods: the register keeps none of it, so each prints a dash.
        cols += [Col('10', 'Регистрационный номер партии товара, подлежащего прослеживаемости', 18, '-'),
                 Col('11', 'код', 9, '-', group=TRACE_UNIT),
                 Col('11а', 'условное обозначение', 12, '-', group=TRACE_UNIT),
                 Col('12', 'Количество товара, подлежащего прослеживаемости, в количественной единице измерения '
                     'товара, используемой в целях осуществления прослеживаемости', 18, '-'),
                 Col('13', 'Стоимость товара, подлежащего прослеживаемости, без налога на добавленную стоимость, '
                     'в рублях', 18, '-')]
    k = PAGE_WIDTH / sum(c.width for c in cols)
    x = 0.0
    for c in cols:
        c.x, c.w = x, c.width * k
        x += c.w
    return cols


def check_fits(name, heading, width, height, size):
    lines = FONT.wrap(heading, width - 0.6, size)
    if lines is None or lines * FONT.line(size) + 0.6 > height:
        sys.exit('%s: heading "%s" does not fit its cell' % (name, heading))


def heads(name, cols, size):
    out = []
    done = set()
    for c in cols:
        if c.group:
            if c.group not in done:
                done.add(c.group)
                members = [m for m in cols if m.group == c.group]
                w = sum(m.w for m in members)
                check_fits(name, c.group, w, GROUP, size)
                out.append(text(c.x, 0, w, GROUP, c.group, size, padding=0.3))
            check_fits(name, c.head, c.w, HEAD_HEIGHT - GROUP, size)
            out.append(text(c.x, GROUP, c.w, HEAD_HEIGHT - GROUP, c.head, size, padding=0.3))
        else:
            check_fits(name, c.head, c.w, HEAD_HEIGHT, size)
            out.append(text(c.x, 0, c.w, HEAD_HEIGHT, c.head, size, padding=0.3))
        out.append(text(c.x, HEAD_HEIGHT, c.w, NUMBERS, c.num, size, padding=0.3))
    return out


def line_band(cols):
    out = ['  <band type="masterData" name="Lines" dataset="frxDOKUM" height="%s" stretch="true">' % fmt(4 * ROW)]
    for c in cols:
        if isinstance(c.rows, str):
            out.append(cell(c.x, 0, c.w, 4 * ROW, c.rows, c.align, 'band'))
            continue
        for i, body in enumerate(c.rows):
            # The last row takes what a long name adds to the line, so that the frames meet.
            out.append(cell(c.x, i * ROW, c.w, ROW, body, c.align if body != X else 'center',
                            'band' if i == 3 else 'none'))
    out.append('  </band>')
    return out


def cell(left, top, width, height, body, align, stretch):
    # The row letters print a little smaller than the amounts, so that each stays on its line.
    size = 5.5 if body in ROWS else CELL_SIZE
    return ('    <text left="%s" top="%s" width="%s" height="%s" frame="all" align="%s" size="%s" stretch="%s">%s'
            '</text>' % (fmt(left), fmt(top), fmt(width), fmt(height), align, fmt(size), stretch,
                         escape(body)))


def header_line(label, value, number, label_size=LINE_SIZE):
    width = min(110.0, FONT.width(label, label_size) + 1.5)
    return ['  <band type="masterData" height="4.5" dataset="frxOGLAV" stretch="true">',
            '    <text left="0" top="0" width="%s" height="4.5" stretch="grow">%s</text>' % (fmt(width), escape(label)),
            '    <text left="%s" top="0" width="%s" height="4.5" frame="b" stretch="grow">%s</text>'
            % (fmt(width + 1), fmt(261 - width - 1), escape(value)),
            '    <text left="263" top="0" width="14" height="4.5">(%s)</text>' % number,
            '  </band>']


TOTAL_TAX = ('[IIF(frxOGLAV."L_NDS" = \'*\' and frxOGLAV."NAGEN" &lt;&gt; \'n\', \'без НДС\', '
             'FormatMoney(SUM(frxDOKUM."%s", Lines)))]')


def totals(cols):
    """The rows "Всего увеличение" and "Всего уменьшение": columns 5, 8 and 9, X in 6 and 7."""
    by = {c.num: c for c in cols}
    first = by['5'].x
    out = []
    for i, (label, suffix) in enumerate((('Всего увеличение (сумма строк В)', 'UV'),
                                         ('Всего уменьшение (сумма строк Г)', 'UM'))):
        y = i * 5
        out.append('    <text left="0" top="%s" width="%s" height="5" frame="all" bold="true" valign="middle" '
                   'size="7">%s</text>' % (fmt(y), fmt(first), label))
        for num, body, align in (('5', '[FormatMoney(SUM(frxDOKUM."STO%s", Lines))]' % suffix, 'right'),
                                 ('6', X, 'center'), ('7', X, 'center'),
                                 ('8', TOTAL_TAX % ('NAL' + suffix), 'right'),
                                 ('9', '[FormatMoney(SUM(frxDOKUM."SUM%s", Lines))]' % suffix, 'right')):
            c = by[num]
            out.append('    <text left="%s" top="%s" width="%s" height="5" frame="all" align="%s" valign="middle" '
                       'size="%s">%s</text>' % (fmt(c.x), fmt(y), fmt(c.w), align, fmt(CELL_SIZE), body))
    return out


def signatures(top, edition):
    def block(x, y, caption, name):
        return ['    <text left="%s" top="%s" width="48" height="8" size="7" valign="bottom">%s</text>'
                % (fmt(x), fmt(y), caption),
                '    <line left="%s" top="%s" width="30" height="0"/>' % (fmt(x + 50), fmt(y + 7)),
                '    <text left="%s" top="%s" width="30" height="3" size="5.5" align="center">(подпись)</text>'
                % (fmt(x + 50), fmt(y + 7)),
                '    <text left="%s" top="%s" width="48" height="4" size="7" frame="b" align="center">%s</text>'
                % (fmt(x + 84), fmt(y + 3), name),
                '    <text left="%s" top="%s" width="48" height="3" size="5.5" align="center">(ф.и.о.)</text>'
                % (fmt(x + 84), fmt(y + 7))]
    entrepreneur = ('Индивидуальный предприниматель или иное уполномоченное лицо' if edition >= 2021
                    else 'Индивидуальный предприниматель')
    out = block(0, top, 'Руководитель организации или иное уполномоченное лицо', '[frxS_OFFIC."RFIO_G"]')
    out += block(142, top, 'Главный бухгалтер или иное уполномоченное лицо', '[frxS_OFFIC."GFIO_G"]')
    out += block(0, top + 13, entrepreneur, '[frxS_OFFIC."IPFIO_G"]')
    if edition >= 2026:
        value, caption = ('[cOgrnip]', '(основной государственный регистрационный номер индивидуального '
                          'предпринимателя и дата его присвоения)')
    else:
        value, caption = ('[frxS_OFFIC."SVIDE_G"]', '(реквизиты свидетельства о государственной регистрации '
                          'индивидуального предпринимателя)')
    out += ['    <text left="142" top="%s" width="135" height="4" size="7" frame="b" align="center">%s</text>'
            % (fmt(top + 16), value),
            '    <text left="142" top="%s" width="135" height="3" size="5.5" align="center">%s</text>'
            % (fmt(top + 20), caption)]
    return out


class Form:
    def __init__(self, name, edition, note, comment):
        self.name, self.edition, self.note, self.comment = name, edition, note, comment

    def xml(self):
        cols = columns(self.edition)
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               '<!-- Корректировочный счет-фактура: %s Made by scripts/correction_templates.py. -->'
               % escape(self.comment),
               '<report name="%s">' % self.name,
               '  <page paper="A4" orientation="landscape" left="10" top="8" right="10" bottom="8"/>',
               '  <font name="Arial" size="8"/>',
               '  <band type="reportTitle" height="31">',
               '    <text left="177" top="0" width="100" height="12" size="6">%s</text>' % escape(self.note),
               '    <text left="0" top="12" width="261" height="6" size="11" bold="true">КОРРЕКТИРОВОЧНЫЙ '
               'СЧЕТ-ФАКТУРА № [cDokF] от [cDatF]</text>',
               '    <text left="263" top="13" width="14" height="5">(1)</text>',
               '    <text left="0" top="18" width="261" height="5.5" size="10" bold="true">ИСПРАВЛЕНИЕ '
               'КОРРЕКТИРОВОЧНОГО СЧЕТА-ФАКТУРЫ № [cDokFI] от [cDatFI]</text>',
               '    <text left="263" top="18.5" width="14" height="5">(1а)</text>',
               '    <text left="0" top="24" width="261" height="5.5" size="9">к счету-фактуре (счетам-фактурам) '
               '№ [cDokI] от [cDatI], с учетом исправления № [cDokII] от [cDatII]</text>',
               '    <text left="263" top="24.5" width="14" height="5">(1б)</text>',
               '  </band>']
        out += header_line('Продавец', '[cProd]', '2')
        out += header_line('Адрес', '[cProdAdres]', '2а')
        out += header_line('ИНН/КПП продавца', '[cProdINN_KPP]', '2б')
        out += header_line('Покупатель', '[cPoku]', '3')
        out += header_line('Адрес', '[cPokuAdres]', '3а')
        out += header_line('ИНН/КПП покупателя', '[cPokuINN_KPP]', '3б')
        if self.edition < 2012:
            # The recommended form of 2011 names the currency in one line of its own.
            out += ['  <band type="masterData" height="4.5" dataset="frxOGLAV" stretch="true">',
                    '    <text left="0" top="0" width="261" height="4.5" stretch="grow">[cValut]</text>',
                    '    <text left="263" top="0" width="14" height="4.5">(4)</text>',
                    '  </band>']
        else:
            out += header_line('Валюта: наименование, код', 'Российский рубль, 643', '4')
        if self.edition >= 2017:
            out += header_line('Идентификатор государственного контракта, договора (соглашения) (при наличии)',
                               '', '5')
        # The form of 2021 has eight more columns: its headings print smaller.
        heading = heads(self.name, cols, 5 if self.edition >= 2021 else HEAD_SIZE)
        band_height = fmt(2 + HEAD_HEIGHT + NUMBERS)
        out.append('  <band type="dataHeader" height="%s" data="Lines">' % band_height)
        out += [h.replace(' top="', ' top="+', 1) for h in heading]
        out.append('  </band>')
        out.append('  <band type="pageHeader" height="%s" printOnFirstPage="false">' % band_height)
        out += [h.replace(' top="', ' top="+', 1) for h in heading]
        out.append('  </band>')
        out += line_band(cols)
        out.append('  <band type="summary" height="40">')
        out += totals(cols)
        out += signatures(13, self.edition)
        out.append('  </band>')
        out += ['  <band type="pageFooter" height="4" printOnFirstPage="false">',
                '    <text left="0" top="0.5" width="277" height="3.5" size="6" align="right">Корректировочный '
                'счет-фактура № [cDokF] от [cDatF], лист [Page] из [TotalPages]</text>',
                '  </band>',
                '</report>']
        return shift_heads('\n'.join(out)) + '\n'


def shift_heads(xml):
    """The headings stand 2 mm below the top of their band: their tops were marked "+" while placed."""
    import re
    return re.sub(r'top="\+([0-9.]+)"', lambda m: 'top="%s"' % fmt(float(m.group(1)) + 2), xml)


APPENDIX = 'Приложение № 2\nк постановлению Правительства Российской Федерации\nот 26 декабря 2011 г. № 1137'

FORMS = [
    Form('p_sf_k172', 2026, APPENDIX + '\n(в ред. постановлений Правительства Российской Федерации\n'
         'от 19.08.2017 № 981, от 02.04.2021 № 534, от 23.01.2026 № 26)',
         'the form in force: decree 1137 as amended 19.08.2017 No. 981, 02.04.2021 No. 534 and in 2026.'),
    Form('p_sf_k17', 2017, APPENDIX + '\n(в ред. постановления Правительства Российской Федерации\n'
         'от 25.05.2017 № 625)', 'decree 1137 as amended 25.05.2017 No. 625.'),
    Form('p_sf_k13', 2013, APPENDIX + '\n(в ред. постановления Правительства Российской Федерации\n'
         'от 24.10.2013 № 952)', 'decree 1137 as amended 24.10.2013 No. 952.'),
    Form('p_sf_k12', 2012, APPENDIX, 'decree 1137 of 26.12.2011.'),
    Form('p_sf_k11', 2011, 'Рекомендуемая форма\n(письмо ФНС России от 28.09.2011)',
         'the recommended form of 28.09.2011, with the currency line.'),
]


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'reports')
    for form in FORMS:
        with open(os.path.join(root, form.name + '.xml'), 'w', encoding='utf-8') as out:
            out.write(form.xml())


if __name__ == '__main__':
    main()
