#pragma once
#include "core/money.h"

#include <QDate>
#include <QString>

namespace decl {

// One line of sections 8 to 12 as stored (table A19NDSH; the 2015–2018 form's lines are the same without the
// 20 % amounts). Amounts are those of the two sides: the sales side (_R) and the purchase side (_P).
struct StoredLine {
    QString oper, dopl, skorr;
    QDate datF, datFI, datI, datII;
    QString dokF, dokI;
    int dokFI = 0, dokII = 0;
    QString klic, kinn, kkpp, knam, nagen, metka;
    QDate datO, datT, datG;
    QString dokO, opera, gtd;
    struct Side {
        core::Money sto20, nal20, sto18, nal18, sto10, nal10, sto00, stoNe, nal, sum;
    };
    Side r, p;
};

// What the files carry of a line: the invoice and its corrections arranged for the export, the amounts of
// the books (sections 8 to 9.1: the section's side, negative for an annulment) and of the journals
// (sections 10 to 12: the increase and decrease of a correction invoice apart), the currency and the
// kind-of-operation codes. Its texts are views of the line's own, valid while the line is.
struct LineExport {
    QStringView dokFK, dokKK;
    QDate datFK, datFIK, datKK, datKIK;
    int dokFIK = 0, dokKIK = 0;
    QStringView val;
    core::Money sumK, nalK, sto20K, sto18K, sto10K, sto00K, nal20K, nal18K, nal10K, stoNeK;
    core::Money sumJ, nalJ, sumUvJ, sumUmJ, nalUvJ, nalUmJ;
    QStringView op[3];
};

// A sale made as tax agent (kind rf, ra or rb with NAGEN "n"): the buyer of the invoice the organization
// drew up for the seller is the organization itself, so the files name it as the buyer, as its sales book and
// the printed section do.
bool SoldAsTaxAgent(const StoredLine& line);

// The kinds of section of lines, as the export columns and the files tell them apart.
enum class LineSection {
    Purchases,
    PurchaseSheets,
    Sales,
    SalesSheets,
    IssuedJournal,
    ReceivedJournal,
    Article173
};
// The kind of a section code ("kp" … "ff").
LineSection LineSectionOf(const QString& section);

// The export columns of a line of a section. The side whose amounts the lines hold is the sales side for 9,
// 9.1, 10 and 12, the purchase side for 8, 8.1 and 11.
LineExport ExportColumns(const StoredLine& line, LineSection section);

} // namespace decl
