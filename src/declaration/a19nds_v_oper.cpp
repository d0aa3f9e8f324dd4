/*
 * Binds the operation-code window's four columns to its TqBase row, and refuses a typed operation
 * code unless, once trimmed, it is exactly seven ASCII digits.
 */
#include "a19nds_v_oper.h"

using namespace Qt::Literals::StringLiterals;

TA19NDS_V_OPER::TA19NDS_V_OPER(const fb::DataSet& ds)
    : TqBase(ds, {u"NMR"_s, u"OPER"_s, u"NAM"_s, u"OSN"_s}) {}

namespace decl {

std::optional<QString> OperationCodeRefusal(const QString& code) {
    const QString c = code.trimmed();
    if (c.size() == 7 && std::all_of(c.begin(), c.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }))
        return std::nullopt;
    return u"Код операции - семь цифр"_s;
}

} // namespace decl
