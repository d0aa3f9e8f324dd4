#pragma once
#include "oglav_entry.h"

#include <QStringList>

namespace oglav {

// The columns the register writes, in the order of the table and of its insert statement: the 80 columns
// the register was made with, then the 22, 5 and 7 % amounts of both sides and DOK_AV.
const QStringList& WrittenColumns();
// What OGLAV_SEL and OGLAV_REF return: the written columns, then KLIC, KINN, KKPP, KNAM and LCOD.
const QStringList& ResultColumns();
// The name of an amount column: AmountColumn(u"STO", R20, 'R') is "STO_20_R".
QString AmountColumn(QStringView kind, Rate rate, QChar side);

} // namespace oglav
