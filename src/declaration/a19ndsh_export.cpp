#include "a19ndsh_export.h"

#include "a19nds_calc.h"

using namespace Qt::Literals::StringLiterals;
using core::Money;

namespace decl {

bool SalesSide(const QString& section) {
    return section == u"kr"_s || section == u"dr"_s || section == u"fr"_s || section == u"ff"_s;
}

LineExport ExportColumns(const Line& line, const QString& section) {
    LineExport x;
    // The invoice the book shows; for a correction invoice that is the invoice it corrects, and the
    // correction invoice goes apart.
    if (line.skorr == u"k"_s) {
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
    x.val = u"643"_s;

    const bool sales = SalesSide(section);
    const Line::Side& own = sales ? line.r : line.p;
    const Line::Side& other = sales ? line.p : line.r;
    if (section == u"fr"_s || section == u"fp"_s || section == u"ff"_s) {
        if (line.skorr == u"k"_s) {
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
        const bool negative = LineSign(line.oper) < 0;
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
    int n = 0;
    for (QStringView code : QStringView(line.opera).split(u';')) {
        if (n == 3)
            break;
        x.op[n++] = code.trimmed().toString();
    }
    return x;
}

} // namespace decl
