/*
 * Builds the new-line kind chooser from decl::KindRows for the given section.
 */
#include "ta19nds_oper.h"

#include "declaration/a19ndsh_list.h"

using namespace Qt::Literals::StringLiterals;

TA19NDS_oper::TA19NDS_oper(const QString& section, QWidget* parent)
    : TOper_fm(decl::KindRows(section), u" Новая запись"_s, parent) {
    setObjectName(u"A19NDS_oper"_s);
}
