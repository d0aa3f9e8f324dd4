/*
 * Turns one stored line of sections 8 to 12 into the columns the export files carry. LineSectionOf
 * maps a section code to its kind, and ExportColumns uses that kind to choose the line's side
 * (sales or purchase) and to choose between book amounts and journal amounts. It also rearranges
 * the invoice fields of a correction and splits the kind-of-operation codes. The returned texts
 * are views into the StoredLine, so the line must outlive the LineExport built from it.
 */
#include "a19ndsh_export.h"

#include "a19nds_calc.h"

using namespace Qt::Literals::StringLiterals;
using core::Money;

namespace decl {

// Any code other than the six named here, including "ff" and an empty code, is taken as
// Article173.
LineSection LineSectionOf(const QString& section) {
    if (section == u"kp"_s)
        return LineSection::Purchases;
    if (section == u"dp"_s)
        return LineSection::PurchaseSheets;
    if (section == u"kr"_s)
        return LineSection::Sales;
    if (section == u"dr"_s)
        return LineSection::SalesSheets;
    if (section == u"fr"_s)
        return LineSection::IssuedJournal;
    if (section == u"fp"_s)
        return LineSection::ReceivedJournal;
    return LineSection::Article173;
}

namespace {

// A code of one or two Latin letters compared without a call: the lines are many.
bool is(const QString& s, char16_t a, char16_t b = 0) {
    // With `b` zero the text must be exactly one character long, so is(s, 'r') is false for "ra".
    return s.size() == (b ? 2 : 1) && s[0] == a && (!b || s[1] == b);
}

} // namespace

bool SoldAsTaxAgent(const StoredLine& line) {
    return is(line.nagen, u'n') &&
           (is(line.oper, u'r', u'f') || is(line.oper, u'r', u'a') || is(line.oper, u'r', u'b'));
}

LineExport ExportColumns(const StoredLine& line, LineSection section) {
    static const QString rouble = u"643"_s;
    // Only the exact text "k" marks a correction invoice; any other SKORR, empty included, counts
    // as an ordinary invoice.
    const bool correction = is(line.skorr, u'k');
    LineExport x;
    // The invoice the book shows; for a correction invoice that is the invoice it corrects, and the
    // correction invoice goes apart.
    if (correction) {
        // For a correction the stored _I fields hold the corrected invoice and the _F fields hold
        // the correction invoice, so they swap back here.
        x.dokFK = line.dokI;
        x.datFK = line.datI;
        x.dokFIK = line.dokII;
        x.datFIK = line.datII;
        x.dokKK = line.dokF;
        x.datKK = line.datF;
        x.dokKIK = line.dokFI;
        x.datKIK = line.datFI;
    } else {
        x.dokFK = line.dokF;
        x.datFK = line.datF;
        x.dokFIK = line.dokFI;
        x.datFIK = line.datFI;
    }
    x.val = rouble;

    const bool sales = section == LineSection::Sales || section == LineSection::SalesSheets ||
                       section == LineSection::IssuedJournal || section == LineSection::Article173;
    // The sections of sales read the _R amounts and the other sections read the _P amounts; the
    // other side matters only for a correction in a journal.
    const StoredLine::Side& own = sales ? line.r : line.p;
    const StoredLine::Side& other = sales ? line.p : line.r;
    if (section == LineSection::IssuedJournal || section == LineSection::ReceivedJournal ||
        section == LineSection::Article173) {
        // The increase comes from the section's own side and the decrease from the other side.
        // Each pair is set only when one of its two amounts is nonzero; otherwise both members of
        // that pair stay zero.
        if (correction) {
            if (!own.sum.isZero() || !own.nal.isZero()) {
                x.sumUvJ = own.sum;
                x.nalUvJ = own.nal;
            }
            if (!other.sum.isZero() || !other.nal.isZero()) {
                x.sumUmJ = other.sum;
                x.nalUmJ = other.nal;
            }
        } else {
            x.sumJ = own.sum;
            x.nalJ = own.nal;
        }
    } else {
        // Only the book sections negate, and only for the annulment kinds "ra" and "pa". For
        // example, a stored "pa" line with _P total 1200.00 exports sumK -1200.00.
        const bool negative = is(line.oper, u'r', u'a') || is(line.oper, u'p', u'a');
        const auto k = [negative](Money m) { return negative ? -m : m; };
        x.sumK = k(own.sum);
        x.nalK = k(own.nal);
        x.sto20K = k(own.sto20);
        x.sto18K = k(own.sto18);
        x.sto10K = k(own.sto10);
        x.sto00K = k(own.sto00);
        x.nal20K = k(own.nal20);
        x.nal18K = k(own.nal18);
        x.nal10K = k(own.nal10);
        x.stoNeK = k(own.stoNe);
    }

    // Up to three kind-of-operation codes separated by ";".
    // The usual single code without blanks is taken as it is.
    bool plain = true;
    // Either a semicolon or a blank sends the text to the split below; an empty OPERA counts as
    // plain and leaves op[0] empty.
    for (QChar c : line.opera)
        plain = plain && c != u';' && c != u' ';
    if (plain) {
        x.op[0] = line.opera;
        return x;
    }
    QStringView rest(line.opera);
    // Each piece is trimmed, and anything after a third code is dropped: "01; 02;03;04" gives
    // "01", "02" and "03". A trailing ";" ends the loop with no empty fourth piece.
    for (int n = 0; n < 3 && !rest.isEmpty(); ++n) {
        const qsizetype semicolon = rest.indexOf(u';');
        x.op[n] = (semicolon < 0 ? rest : rest.left(semicolon)).trimmed();
        rest = semicolon < 0 ? QStringView() : rest.mid(semicolon + 1);
    }
    return x;
}

} // namespace decl
