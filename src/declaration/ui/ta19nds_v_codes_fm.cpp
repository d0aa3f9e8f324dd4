/*
 * Shows a fixed list of codes in a memory grid keyed by code. Each of the two concrete choosers
 * turns the chosen entry into its own record.
 */
#include "ta19nds_v_codes_fm.h"

using namespace Qt::Literals::StringLiterals;

TCodeList_fm::TCodeList_fm(QWidget* owner, const QString& name, const QString& caption, int width,
                           const QList<decl::CodeName>& codes, const QString& current)
    : TfmMem(owner, name, caption, width, 300), m_codes(codes) {
    AddColumn(u"Код"_s, 1, 32);
    AddColumn(u"Наименование"_s, 0, 0);
    for (const decl::CodeName& c : codes)
        AddRow(c.code, {c.code, c.name});
    if (!current.isEmpty())
        Locate(current);
}

// Returns the entry whose code equals the chosen key; an empty chosen key gives none.
std::optional<decl::CodeName> TCodeList_fm::chosen() const {
    for (const decl::CodeName& c : m_codes)
        if (!chosenKey().isEmpty() && c.code == chosenKey())
            return c;
    return std::nullopt;
}

TA19NDS_V_MESTO_fm::TA19NDS_V_MESTO_fm(QWidget* owner, const QString& current)
    : TCodeList_fm(owner, u"A19NDS_V_MESTO_fm"_s,
                   u"  Коды места представления декларации в налоговый орган"_s, 700, decl::PlaceCodes(),
                   current) {}

std::unique_ptr<TA19NDS_V_MESTO> TA19NDS_V_MESTO_fm::Choose(QWidget* owner, const QString& current) {
    TA19NDS_V_MESTO_fm fm(owner, current);
    fm.exec();
    const auto c = fm.chosen();
    // Runs modally. Closing without a choice gives a null pointer; otherwise the result is a
    // record copied from the chosen code and name.
    return c ? std::make_unique<TA19NDS_V_MESTO>(TA19NDS_V_MESTO{c->code, c->name}) : nullptr;
}

TA19NDS_V_LIKV_fm::TA19NDS_V_LIKV_fm(QWidget* owner, const QString& current)
    : TCodeList_fm(owner, u"A19NDS_V_LIKV_fm"_s, u"  Коды форм реорганизации и код ликвидации организации"_s,
                   400, decl::ReorganizationCodes(), current) {}

std::unique_ptr<TA19NDS_V_LIKV> TA19NDS_V_LIKV_fm::Choose(QWidget* owner, const QString& current) {
    TA19NDS_V_LIKV_fm fm(owner, current);
    fm.exec();
    const auto c = fm.chosen();
    return c ? std::make_unique<TA19NDS_V_LIKV>(TA19NDS_V_LIKV{c->code, c->name}) : nullptr;
}
