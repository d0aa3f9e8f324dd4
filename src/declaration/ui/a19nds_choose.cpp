#include "a19nds_choose.h"

#include "declaration/a19nds_codes.h"
#include "declaration/ands_per.h"
#include "declaration/ta19nds_dm.h"

#include "refbooks/ui/s_klien_fm.h"

#include <QInputDialog>

using namespace Qt::Literals::StringLiterals;

namespace decl::ui {

namespace {

// A plain list of codes with their wording until the declaration's own chooser windows are in the program.
std::optional<QString> pick(QWidget* owner, const QString& caption, const QList<CodeName>& codes,
                            const QString& current) {
    QStringList items;
    int at = 0;
    for (const CodeName& c : codes) {
        if (c.code == current)
            at = int(items.size());
        items.append(c.code + u"  "_s + c.name);
    }
    bool ok = false;
    const QString chosen = QInputDialog::getItem(owner, caption, QString(), items, at, false, &ok);
    if (!ok || chosen.isEmpty())
        return std::nullopt;
    return codes.value(items.indexOf(chosen)).code;
}

} // namespace

std::optional<QString> ChooseOperationCode(TA19NDS_dm& dm, QWidget* owner, const QString& section,
                                           const QString& current) {
    fb::DataSet& d = dm.qA19NDS_V_OPER();
    d.close();
    d.setParam(u"RAZ_"_s, section);
    d.setParam(u"STS_"_s, QString());
    d.open();
    QList<CodeName> codes;
    for (int r = 0; r < d.rowCount(); ++r)
        codes.append({d.value(r, u"OPER"_s).toString(), d.value(r, u"NAM"_s).toString().left(80)});
    d.close();
    return pick(owner, OperationWindowCaption(section), codes, current);
}

std::optional<QString> ChoosePlace(QWidget* owner, const QString& current) {
    return pick(owner, u"  Коды места представления декларации в налоговый орган"_s, PlaceCodes(), current);
}

std::optional<QString> ChooseReorganization(QWidget* owner, const QString& current) {
    return pick(owner, u"  Коды форм реорганизации и код ликвидации организации"_s, ReorganizationCodes(),
                current);
}

std::optional<std::pair<QString, QString>> ChoosePeriod(QWidget* owner) {
    QList<CodeName> codes;
    for (const TANDS_V_PER& p : TANDS_V_PER::Table())
        codes.append({p.PER, p.NAM});
    const auto per = pick(owner, u"  Период"_s, codes, QString());
    if (!per)
        return std::nullopt;
    bool ok = false;
    const QString year = QInputDialog::getText(owner, u"  Период"_s, u"Год"_s, QLineEdit::Normal,
                                               QString::number(QDate::currentDate().year()), &ok);
    if (!ok)
        return std::nullopt;
    return std::pair{year.trimmed(), *per};
}

std::optional<Counterparty> ChooseCounterparty(TNKDm& nk, QWidget* owner, const QString& current) {
    const auto k = SelectKlien(nk, owner, current, fb::Value());
    if (!k)
        return std::nullopt;
    const auto text = [&k](const QString& c) { return (*k)[c].isNull() ? QString() : (*k)[c].toString(); };
    return Counterparty{text(u"KLIEN"_s), text(u"LIC"_s), text(u"NAMEP"_s), text(u"FML"_s),
                        text(u"IML"_s),   text(u"OTL"_s), text(u"INN"_s),   text(u"KPP"_s)};
}

} // namespace decl::ui
