/*
 * Holds what a report run needs: data sets, variables and functions, each stored under its
 * upper-cased name so that lookups ignore case. A new context copies the process-wide function
 * table as it stands at that moment. registerGlobalFunction therefore reaches only contexts made
 * afterwards, while setFunction changes only its own context. The constructor registers the
 * organization set (empty) and the current time, so both names always resolve.
 */
#include "context.h"

using namespace Qt::Literals::StringLiterals;

namespace report {

namespace {

QHash<QString, UserFunction>& globalFunctions() {
    // A function-local static, created on first use and shared by every context.
    static QHash<QString, UserFunction> table;
    return table;
}

} // namespace

// functions_ is a QHash member, so it is filled with a copy of the global table, not a reference
// to it.
ReportContext::ReportContext() : functions_(globalFunctions()) {
    // A placeholder with no fields and no rows; it keeps frxS_OFFIC resolvable until
    // setOrganization replaces it.
    setOrganization(std::make_shared<RowsDataSet>(u"frxS_OFFIC"_s, QStringList{}));
    setCurrentTime(QDateTime::currentDateTime());
}

void ReportContext::setOrganization(DataSetPtr rows) {
    // The key is fixed, so the set's own name plays no part.
    dataSets_.insert(u"FRXS_OFFIC"_s, std::move(rows));
}

void ReportContext::setCurrentTime(const QDateTime& now) {
    auto ds = std::make_shared<RowsDataSet>(u"frxCurrentTime"_s, QStringList{u"CURRENTTIME"_s});
    ds->addRow({Value::dateTime(now)});
    dataSets_.insert(u"FRXCURRENTTIME"_s, std::move(ds));
}

void ReportContext::addDataSet(DataSetPtr ds) {
    const QString name = ds->name();
    // The name is read first because ds is moved away in the next call.
    addDataSet(name, std::move(ds));
}

void ReportContext::addDataSet(const QString& name, DataSetPtr ds) {
    dataSets_.insert(name.toUpper(), std::move(ds));
}

DataSetPtr ReportContext::dataSet(const QString& name) const {
    return dataSets_.value(name.toUpper());
}

QStringList ReportContext::dataSetNames() const {
    return dataSets_.keys();
}

void ReportContext::setVariable(const QString& name, const Value& v) {
    variables_.insert(name.toUpper(), v);
    // variableNames_ remembers the spelling given last. Setting "Dt" and then "DT" leaves one
    // variable, listed as "DT".
    variableNames_.insert(name.toUpper(), name);
}

void ReportContext::setQuotedVariable(const QString& name, const QString& quoted) {
    QString s = quoted;
    // "'01.01.2023'" becomes "01.01.2023". A lone "'" (size 1) is kept as it is, and apostrophes
    // inside the text stay.
    if (s.size() >= 2 && s.startsWith(u'\'') && s.endsWith(u'\''))
        s = s.mid(1, s.size() - 2);
    setVariable(name, Value::text(s));
}

void ReportContext::clearVariables() {
    variables_.clear();
    variableNames_.clear();
}

std::optional<Value> ReportContext::variable(const QString& name) const {
    auto it = variables_.constFind(name.toUpper());
    if (it == variables_.constEnd())
        return std::nullopt;
    return *it;
}

QStringList ReportContext::variableNames() const {
    return variableNames_.values();
}

void ReportContext::setFunction(const QString& name, UserFunction f) {
    functions_.insert(name.toUpper(), std::move(f));
}

const UserFunction* ReportContext::function(const QString& name) const {
    auto it = functions_.constFind(name.toUpper());
    // The pointer goes into functions_ and stays valid only until the next setFunction on this
    // context.
    return it == functions_.constEnd() ? nullptr : &*it;
}

void ReportContext::registerGlobalFunction(const QString& name, UserFunction f) {
    globalFunctions().insert(name.toUpper(), std::move(f));
}

} // namespace report
