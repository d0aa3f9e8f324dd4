#pragma once

#include "context.h"
#include "value.h"

#include <memory>
#include <vector>

namespace report {

// What an expression reads while a report is laid out: the current row of every bound data set, the
// running aggregates, the page number with the offset, the total pages and the line number of the band.
struct EvalState {
    std::vector<int> cursors;
    std::vector<Value> aggregates;
    int page = 0;
    int totalPages = 0;
    int line = 0;
};

// A compiled expression.
class Expr {
public:
    virtual ~Expr() = default;
    virtual Value eval(const EvalState& s) const = 0;
};
using ExprPtr = std::unique_ptr<Expr>;

// The syntax tree of an expression as written in a template.
struct SyntaxNode {
    enum class Kind { Literal, Name, Field, Unary, Binary, Call };
    Kind kind = Kind::Literal;
    Value literal;
    QString name;  // a name, a function or a data set
    QString field; // the field of a data set
    QString op;    // "-", "not", "+", "=", "and" ...
    std::vector<SyntaxNode> args;
    int pos = 0; // 1-based position in the expression text
};

// Parses one expression; a syntax error raises ReportError "позиция N: ...".
SyntaxNode parseExpression(const QString& text);

// Resolves the names of an expression against a template and a context while compiling.
class ExprBinder {
public:
    virtual ~ExprBinder() = default;
    virtual ExprPtr field(const QString& dataSet, const QString& field) = 0;
    virtual std::optional<Value> variable(const QString& name) = 0;
    virtual const UserFunction* function(const QString& name) = 0;
    // Registers SUM (inner given) or COUNT (inner null) over the rows of `band` (empty: the default band
    // of the place); returns the aggregate's slot in EvalState::aggregates. `perPage`: the rows of the
    // current page only (PAGESUM, PAGECOUNT), wherever the aggregate stands.
    virtual int aggregate(bool sum, ExprPtr inner, const QString& band, bool perPage) = 0;

    bool usesPage = false;
    bool usesTotalPages = false;
    bool usesAggregate = false;
};

// Compiles a tree; an unknown name raises ReportError naming it.
ExprPtr compileExpression(const SyntaxNode& node, ExprBinder& binder);

} // namespace report
