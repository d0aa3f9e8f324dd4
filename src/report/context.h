#pragma once

#include "dataset.h"

#include <QHash>

#include <functional>
#include <optional>

namespace report {

// A function a template may call by name; it gets the evaluated arguments.
using UserFunction = std::function<Value(const QList<Value>& args)>;

// The names of the program's three report functions. The host binds them at start-up with
// ReportContext::registerGlobalFunction to the amount-in-words and date/number texts.
inline constexpr char16_t kNKSummaString[] = u"NKSummaString";
inline constexpr char16_t kNKDateToStr[] = u"NKDateToStr";
inline constexpr char16_t kNKNumbToStr[] = u"NKNumbToStr";

// Everything a template is run against: report data sets by name, typed report variables, user
// functions and the page-number offset. `frxS_OFFIC` and `frxCurrentTime` are always present.
// Variables are values, never code: whatever text a variable holds is printed as it is.
class ReportContext {
public:
    ReportContext();

    // The organization record (one row), registered as frxS_OFFIC whatever the set's own name.
    void setOrganization(DataSetPtr rows);
    // frxCurrentTime: one row with CURRENTTIME; the host passes the server's current time.
    void setCurrentTime(const QDateTime& now);

    void addDataSet(DataSetPtr ds); // under its own name; a set of the same name is replaced
    void addDataSet(const QString& name, DataSetPtr ds);
    DataSetPtr dataSet(const QString& name) const;
    QStringList dataSetNames() const;

    void setVariable(const QString& name, const Value& v);
    // A variable given the old way, as a quoted text ('01.01.2023'): one pair of enclosing apostrophes
    // is removed and the rest is kept as text. Nothing inside is evaluated.
    void setQuotedVariable(const QString& name, const QString& quoted);
    void clearVariables();
    std::optional<Value> variable(const QString& name) const;
    QStringList variableNames() const;

    void setFunction(const QString& name, UserFunction f);
    const UserFunction* function(const QString& name) const;
    // Functions every context made afterwards starts with (the three report functions of the program).
    static void registerGlobalFunction(const QString& name, UserFunction f);

    // Added to the page number and the total pages (a book continued on later sheets).
    void setPageOffset(int offset) { pageOffset_ = offset; }
    int pageOffset() const { return pageOffset_; }

    // When set, a data set the template names but nobody registered counts as an empty set whose every
    // field is null (checking a template without its data). Off by default: such a name is an error.
    void setAllowMissingDataSets(bool allow) { allowMissing_ = allow; }
    bool allowMissingDataSets() const { return allowMissing_; }

private:
    QHash<QString, DataSetPtr> dataSets_; // keys upper-case
    QHash<QString, Value> variables_;
    QHash<QString, QString> variableNames_;
    QHash<QString, UserFunction> functions_;
    int pageOffset_ = 0;
    bool allowMissing_ = false;
};

} // namespace report
