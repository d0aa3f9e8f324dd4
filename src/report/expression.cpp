/*
 * Turns expression text from a template into an evaluable tree in three stages. tokenize splits
 * the text into tokens with 1-based positions, Parser builds a SyntaxNode tree by recursive
 * descent, and compileExpression turns that tree into Expr objects, asking the ExprBinder for
 * fields, variables, user functions and aggregate slots. Names are resolved once, at compile time:
 * variables become fixed literals and aggregates become slot indexes, so eval only reads the
 * EvalState it is given. Syntax and binding failures throw ReportError prefixed with the position
 * of the offending token or node, and errors raised inside a function call are rewrapped with the
 * function's name.
 */
#include "expression.h"

#include "format.h"

using namespace Qt::Literals::StringLiterals;

namespace report {

namespace {

// ---------------------------------------------------------------------------------------------------------
// Lexer and parser

struct Token {
    // Quoted is a double-quoted field name and String a single-quoted literal. Op is any
    // punctuation, and End closes every token list.
    enum class Kind { End, Number, String, Quoted, Ident, Op };
    Kind kind = Kind::End;
    QString text;
    // Filled only for Number tokens; the other kinds carry their content in text.
    Value number;
    int pos = 0;
};

[[noreturn]] void syntaxError(int pos, const QString& what) {
    throw ReportError(u"позиция %1: %2"_s.arg(pos).arg(what));
}

bool identStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool identPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        // Positions are 1-based, so an error at the first character reports position 1.
        t.pos = static_cast<int>(i) + 1;
        if (c.isDigit()) {
            qsizetype j = i;
            while (j < n && s[j].isDigit())
                ++j;
            // The point is taken into the number only when a digit follows it. "12.5" is one
            // number, while "12.x" becomes a number, an op "." and an identifier.
            if (j + 1 < n && s[j] == u'.' && s[j + 1].isDigit()) {
                ++j;
                while (j < n && s[j].isDigit())
                    ++j;
            }
            // A literal that parseNumber cannot represent is reported at the number's starting
            // position.
            auto v = Value::parseNumber(QStringView(s).mid(i, j - i));
            if (!v)
                syntaxError(t.pos, u"слишком большое число"_s);
            t.kind = Token::Kind::Number;
            t.number = *v;
            i = j;
        } else if (c == u'\'' || c == u'"') {
            // 'text' with '' for an apostrophe; "FIELD" names a field after a point.
            const QChar q = c;
            QString text;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    syntaxError(t.pos, q == u'\'' ? u"строка не закрыта апострофом"_s
                                                  : u"имя поля не закрыто кавычкой"_s);
                if (s[j] == q) {
                    // A doubled quote inside the quotes stands for one quote character, so 'it''s'
                    // yields it's and the scan goes on.
                    if (j + 1 < n && s[j + 1] == q) {
                        text += q;
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                text += s[j++];
            }
            // The same loop serves both quote kinds; only the closing character and the resulting
            // kind differ.
            t.kind = q == u'\'' ? Token::Kind::String : Token::Kind::Quoted;
            t.text = text;
            i = j;
        } else if (identStart(c)) {
            qsizetype j = i + 1;
            while (j < n && identPart(s[j]))
                ++j;
            // A single trailing # stays part of the identifier, which lets baseName recognise
            // names such as Page#.
            if (j < n && s[j] == u'#')
                ++j; // Page#, Line#, TotalPages#
            t.kind = Token::Kind::Ident;
            t.text = s.mid(i, j - i);
            i = j;
        } else {
            static const QStringList two = {u"<>"_s, u"<="_s, u">="_s};
            const QString pair = s.mid(i, 2);
            t.kind = Token::Kind::Op;
            // Two-character operators are tried first, so "<=" is not split into "<" and "=".
            if (two.contains(pair)) {
                t.text = pair;
                i += 2;
            } else if (QStringView(u"+-*/=<>(),.").contains(c)) {
                t.text = c;
                ++i;
            } else {
                syntaxError(t.pos, u"непонятный символ «%1»"_s.arg(c));
            }
        }
        out.push_back(std::move(t));
    }
    // The End token sits one past the last character, so errors about a truncated expression point
    // just after the text.
    Token end;
    end.pos = static_cast<int>(n) + 1;
    out.push_back(end);
    return out;
}

// Recursive descent. Precedence runs from loosest to tightest: or, and, not, comparison, + and -,
// * and /, unary sign, primary. The End token stops every loop, and primary throws on consuming
// it, so i_ never runs past toks_.
class Parser {
public:
    explicit Parser(const QString& s) : toks_(tokenize(s)) {}

    // Empty input is rejected, and so are leftover tokens. For "1 2", orExpr stops after 1 and the
    // stray "2" is reported at position 3.
    SyntaxNode parse() {
        if (peek().kind == Token::Kind::End)
            syntaxError(peek().pos, u"пустое выражение"_s);
        SyntaxNode n = orExpr();
        if (peek().kind != Token::Kind::End)
            syntaxError(peek().pos, u"лишнее «%1»"_s.arg(peek().text));
        return n;
    }

private:
    const Token& peek() const { return toks_[i_]; }
    Token next() { return toks_[i_++]; }
    bool isOp(const char16_t* op) const {
        return peek().kind == Token::Kind::Op && peek().text == QStringView(op);
    }
    // Keywords are ordinary identifiers compared case-insensitively, so AND, And and and all work.
    bool isWord(const char16_t* w) const {
        return peek().kind == Token::Kind::Ident &&
               peek().text.compare(QStringView(w), Qt::CaseInsensitive) == 0;
    }
    void expect(const char16_t* op) {
        if (!isOp(op))
            syntaxError(peek().pos, u"ожидалось «%1»"_s.arg(QStringView(op)));
        ++i_;
    }

    static SyntaxNode binary(const QString& op, SyntaxNode a, SyntaxNode b, int pos) {
        SyntaxNode n;
        n.kind = SyntaxNode::Kind::Binary;
        n.op = op;
        n.pos = pos;
        n.args.push_back(std::move(a));
        n.args.push_back(std::move(b));
        return n;
    }

    // The loop keeps or left-associative: "a or b or c" builds (a or b) or c.
    SyntaxNode orExpr() {
        SyntaxNode a = andExpr();
        while (isWord(u"or")) {
            const int pos = next().pos;
            a = binary(u"or"_s, std::move(a), andExpr(), pos);
        }
        return a;
    }
    SyntaxNode andExpr() {
        SyntaxNode a = notExpr();
        while (isWord(u"and")) {
            const int pos = next().pos;
            a = binary(u"and"_s, std::move(a), notExpr(), pos);
        }
        return a;
    }
    // not binds looser than comparisons, so "not a = b" means not (a = b). It recurses, which
    // allows "not not x".
    SyntaxNode notExpr() {
        if (isWord(u"not")) {
            SyntaxNode n;
            n.kind = SyntaxNode::Kind::Unary;
            n.op = u"not"_s;
            n.pos = next().pos;
            n.args.push_back(notExpr());
            return n;
        }
        return compare();
    }
    // At most one comparison is taken. In "a < b < c" the second "<" is left over, and parse()
    // reports it as extra.
    SyntaxNode compare() {
        SyntaxNode a = additive();
        for (const char16_t* op : {u"=", u"<>", u"<", u">", u"<=", u">="}) {
            if (isOp(op)) {
                const int pos = next().pos;
                return binary(QString::fromUtf16(op), std::move(a), additive(), pos);
            }
        }
        return a;
    }
    SyntaxNode additive() {
        SyntaxNode a = multiplicative();
        while (isOp(u"+") || isOp(u"-")) {
            const Token t = next();
            a = binary(t.text, std::move(a), multiplicative(), t.pos);
        }
        return a;
    }
    SyntaxNode multiplicative() {
        SyntaxNode a = unary();
        while (isOp(u"*") || isOp(u"/")) {
            const Token t = next();
            a = binary(t.text, std::move(a), unary(), t.pos);
        }
        return a;
    }
    // The sign binds tighter than * and /, so "-2*3" is (-2)*3. A unary plus produces no node and
    // returns its operand unchanged.
    SyntaxNode unary() {
        if (isOp(u"-") || isOp(u"+")) {
            const Token t = next();
            SyntaxNode inner = unary();
            if (t.text == u"+"_s)
                return inner;
            SyntaxNode n;
            n.kind = SyntaxNode::Kind::Unary;
            n.op = u"-"_s;
            n.pos = t.pos;
            n.args.push_back(std::move(inner));
            return n;
        }
        return primary();
    }
    SyntaxNode primary() {
        const Token t = next();
        SyntaxNode n;
        n.pos = t.pos;
        switch (t.kind) {
        case Token::Kind::Number:
            n.literal = t.number;
            return n;
        case Token::Kind::String:
            n.literal = Value::text(t.text);
            return n;
        case Token::Kind::Op:
            if (t.text == u"("_s) {
                // Parentheses restart at the loosest level and leave no node of their own. Only
                // the inner tree is kept, with its own position.
                n = orExpr();
                expect(u")");
                return n;
            }
            syntaxError(t.pos, u"неожиданное «%1»"_s.arg(t.text));
        case Token::Kind::End:
            syntaxError(t.pos, u"выражение оборвано"_s);
        case Token::Kind::Quoted:
            syntaxError(t.pos, u"имя поля в кавычках без набора данных перед ним"_s);
        case Token::Kind::Ident:
            break;
        }
        n.name = t.text;
        // An identifier followed by "(" is a call. An empty list "()" gives zero args, and arity
        // is checked only in compileExpression.
        if (isOp(u"(")) {
            ++i_;
            n.kind = SyntaxNode::Kind::Call;
            if (!isOp(u")")) {
                n.args.push_back(orExpr());
                while (isOp(u",")) {
                    ++i_;
                    n.args.push_back(orExpr());
                }
            }
            expect(u")");
            return n;
        }
        // "DataSet.Field" or DataSet."Field name" gives a Field node, with the data set in name
        // and the field in field.
        if (isOp(u".")) {
            ++i_;
            const Token f = next();
            if (f.kind != Token::Kind::Quoted && f.kind != Token::Kind::Ident)
                syntaxError(f.pos, u"после точки ожидалось имя поля"_s);
            n.kind = SyntaxNode::Kind::Field;
            n.field = f.text;
            return n;
        }
        // A bare identifier becomes a Name node. compileExpression decides later whether it is a
        // system value, a boolean or a variable.
        n.kind = SyntaxNode::Kind::Name;
        return n;
    }

    std::vector<Token> toks_;
    size_t i_ = 0;
};

// ---------------------------------------------------------------------------------------------------------
// Compiled nodes

class LiteralExpr : public Expr {
public:
    explicit LiteralExpr(Value v) : v_(std::move(v)) {}
    Value eval(const EvalState&) const override { return v_; }

private:
    Value v_;
};

// Reads the page counters and line number from the EvalState at evaluation time, so the same
// compiled tree shows different values on each page or band.
class SystemExpr : public Expr {
public:
    enum class What { Page, TotalPages, Line };
    explicit SystemExpr(What w) : w_(w) {}
    Value eval(const EvalState& s) const override {
        switch (w_) {
        case What::Page:
            return Value::integer(s.page);
        case What::TotalPages:
            return Value::integer(s.totalPages);
        case What::Line:
            return Value::integer(s.line);
        }
        return {};
    }

private:
    What w_;
};

class AggregateExpr : public Expr {
public:
    explicit AggregateExpr(int slot) : slot_(slot) {}
    // slot_ is the index that binder.aggregate returned at compile time.
    Value eval(const EvalState& s) const override { return s.aggregates[static_cast<size_t>(slot_)]; }

private:
    int slot_;
};

class UnaryExpr : public Expr {
public:
    UnaryExpr(bool isNot, ExprPtr a) : not_(isNot), a_(std::move(a)) {}
    Value eval(const EvalState& s) const override {
        const Value v = a_->eval(s);
        // not always yields a boolean from truthiness; the other unary op is arithmetic negation.
        return not_ ? Value::boolean(!v.truthy()) : arith::negate(v);
    }

private:
    bool not_;
    ExprPtr a_;
};

class BinaryExpr : public Expr {
public:
    enum class Op { Add, Sub, Mul, Div, Eq, Ne, Lt, Gt, Le, Ge, And, Or };
    BinaryExpr(Op op, ExprPtr a, ExprPtr b) : op_(op), a_(std::move(a)), b_(std::move(b)) {}
    Value eval(const EvalState& s) const override {
        // and and or short-circuit through C++ && and ||, so b_ is not evaluated when a_ already
        // decides the result. Both always yield a boolean.
        if (op_ == Op::And) {
            return Value::boolean(a_->eval(s).truthy() && b_->eval(s).truthy());
        }
        if (op_ == Op::Or)
            return Value::boolean(a_->eval(s).truthy() || b_->eval(s).truthy());
        // All other operators evaluate both sides, left then right. Every comparison goes through
        // arith::compare's sign.
        const Value x = a_->eval(s);
        const Value y = b_->eval(s);
        switch (op_) {
        case Op::Add:
            return arith::add(x, y);
        case Op::Sub:
            return arith::subtract(x, y);
        case Op::Mul:
            return arith::multiply(x, y);
        case Op::Div:
            return arith::divide(x, y);
        case Op::Eq:
            return Value::boolean(arith::compare(x, y) == 0);
        case Op::Ne:
            return Value::boolean(arith::compare(x, y) != 0);
        case Op::Lt:
            return Value::boolean(arith::compare(x, y) < 0);
        case Op::Gt:
            return Value::boolean(arith::compare(x, y) > 0);
        case Op::Le:
            return Value::boolean(arith::compare(x, y) <= 0);
        case Op::Ge:
            return Value::boolean(arith::compare(x, y) >= 0);
        case Op::And:
        case Op::Or:
            break;
        }
        return {};
    }

private:
    Op op_;
    ExprPtr a_, b_;
};

class IifExpr : public Expr {
public:
    IifExpr(ExprPtr c, ExprPtr a, ExprPtr b) : c_(std::move(c)), a_(std::move(a)), b_(std::move(b)) {}
    // Only the chosen branch is evaluated, which is why IIF is compiled as its own node rather
    // than as a CallExpr.
    Value eval(const EvalState& s) const override { return c_->eval(s).truthy() ? a_->eval(s) : b_->eval(s); }

private:
    ExprPtr c_, a_, b_;
};

using Builtin = Value (*)(const QList<Value>&);

class CallExpr : public Expr {
public:
    CallExpr(QString name, std::vector<ExprPtr> args, Builtin builtin, const UserFunction* user)
        : name_(std::move(name)), args_(std::move(args)), builtin_(builtin), user_(user) {}
    // Every argument is evaluated before the call. compileExpression passes exactly one of
    // builtin_ and user_ as non-null.
    Value eval(const EvalState& s) const override {
        QList<Value> vals;
        vals.reserve(static_cast<qsizetype>(args_.size()));
        for (const auto& a : args_)
            vals.push_back(a->eval(s));
        try {
            return builtin_ ? builtin_(vals) : (*user_)(vals);
        } catch (const ReportError& e) {
            // The message gains the function name, so nested calls build a chain of names from
            // outer to inner.
            throw ReportError(u"функция %1: %2"_s.arg(name_, e.message()));
        }
    }

private:
    QString name_;
    std::vector<ExprPtr> args_;
    Builtin builtin_;
    const UserFunction* user_;
};

// Rounds to a whole number and takes its units as an int, so 2.6 becomes 3.
int intArg(const Value& v) {
    const Value r = arith::round(v, 0);
    return static_cast<int>(r.units());
}

// compileExpression checks minArgs and maxArgs before any lambda can run. This lets the lambdas
// index up to minArgs-1 without checks and test size() only for optional arguments.
struct BuiltinInfo {
    const char16_t* name;
    int minArgs;
    int maxArgs;
    Builtin fn;
};

const BuiltinInfo kBuiltins[] = {
    {u"FORMATMONEY", 1, 2,
     [](const QList<Value>& a) { return Value::text(moneyText(a[0], a.size() > 1 ? intArg(a[1]) : 2)); }},
    {u"FORMATNUMBER", 1, 2,
     [](const QList<Value>& a) { return Value::text(numberText(a[0], a.size() > 1 ? intArg(a[1]) : 2)); }},
    {u"FORMATDATETIME", 2, 2,
     [](const QList<Value>& a) {
         // The pattern is the first argument and the value the second, the reverse of FORMATMONEY
         // and FORMATNUMBER.
         DisplayFormat f;
         f.kind = DisplayFormat::Kind::Date;
         f.pattern = a[0].toText();
         return Value::text(applyFormat(a[1], f));
     }},
    {u"DATETOSTR", 1, 1,
     [](const QList<Value>& a) {
         // A null date gives empty text rather than a formatted date.
         return Value::text(a[0].isNull() ? QString() : a[0].dateValue().toString(u"dd.MM.yyyy"_s));
     }},
    {u"STR", 1, 1, [](const QList<Value>& a) { return Value::text(a[0].toText()); }},
    {u"TRIM", 1, 1, [](const QList<Value>& a) { return Value::text(a[0].toText().trimmed()); }},
    {u"UPPERCASE", 1, 1, [](const QList<Value>& a) { return Value::text(a[0].toText().toUpper()); }},
    {u"LOWERCASE", 1, 1, [](const QList<Value>& a) { return Value::text(a[0].toText().toLower()); }},
    {u"LENGTH", 1, 1, [](const QList<Value>& a) { return Value::integer(a[0].toText().size()); }},
    {u"COPY", 3, 3,
     [](const QList<Value>& a) {
         // The start is 1-based and clamped to at least 1, and a negative count becomes 0. For
         // COPY('abcdef', 2, 3), from = 2 and mid(1, 3) gives "bcd".
         const int from = std::max(1, intArg(a[1]));
         const int count = std::max(0, intArg(a[2]));
         return Value::text(a[0].toText().mid(from - 1, count));
     }},
    {u"ROUND", 1, 2,
     [](const QList<Value>& a) { return arith::round(a[0], a.size() > 1 ? intArg(a[1]) : 0); }},
    {u"ABS", 1, 1,
     [](const QList<Value>& a) {
         // Only a negative numeric value is negated. Any other value, text included, is returned
         // unchanged.
         return (a[0].isNumeric() && a[0].units() < 0) ? arith::negate(a[0]) : a[0];
     }},
};

// A linear, case-insensitive scan of the table, returning the first entry with a matching name.
const BuiltinInfo* findBuiltin(const QString& name) {
    for (const auto& b : kBuiltins) {
        if (name.compare(QStringView(b.name), Qt::CaseInsensitive) == 0)
            return &b;
    }
    return nullptr;
}

[[noreturn]] void bindError(const SyntaxNode& n, const QString& what) {
    throw ReportError(u"позиция %1: %2"_s.arg(n.pos).arg(what));
}

// Drops one trailing # and uppercases, so "page#" and "Page" both give "PAGE".
QString baseName(const QString& name) {
    QString s = name;
    if (s.endsWith(u'#'))
        s.chop(1);
    return s.toUpper();
}

} // namespace

SyntaxNode parseExpression(const QString& text) {
    return Parser(text).parse();
}

ExprPtr compileExpression(const SyntaxNode& n, ExprBinder& binder) {
    switch (n.kind) {
    case SyntaxNode::Kind::Literal:
        return std::make_unique<LiteralExpr>(n.literal);
    case SyntaxNode::Kind::Field:
        try {
            // Binder failures are rethrown with this node's position so the message points into
            // the expression text.
            return binder.field(n.name, n.field);
        } catch (const ReportError& e) {
            bindError(n, e.message());
        }
    case SyntaxNode::Kind::Name: {
        // System names and booleans match case-insensitively, with or without #. Variables are
        // looked up with the name exactly as written.
        const QString b = baseName(n.name);
        if (b == u"PAGE"_s) {
            // PAGE and TOTALPAGES set flags on the binder, while LINE sets none.
            binder.usesPage = true;
            return std::make_unique<SystemExpr>(SystemExpr::What::Page);
        }
        if (b == u"TOTALPAGES"_s) {
            binder.usesTotalPages = true;
            return std::make_unique<SystemExpr>(SystemExpr::What::TotalPages);
        }
        if (b == u"LINE"_s)
            return std::make_unique<SystemExpr>(SystemExpr::What::Line);
        if (b == u"TRUE"_s || b == u"FALSE"_s)
            return std::make_unique<LiteralExpr>(Value::boolean(b == u"TRUE"_s));
        // The variable's value is copied into a literal now, so later changes to the variable do
        // not reach this tree.
        if (auto v = binder.variable(n.name))
            return std::make_unique<LiteralExpr>(*v); // a variable is a constant value of the run
        bindError(n, u"неизвестная переменная «%1»"_s.arg(n.name));
    }
    case SyntaxNode::Kind::Unary:
        // The parser produces only "not" and "-" as unary ops, so anything other than "not" is
        // treated as negation.
        return std::make_unique<UnaryExpr>(n.op == u"not"_s, compileExpression(n.args[0], binder));
    case SyntaxNode::Kind::Binary: {
        static const QHash<QString, BinaryExpr::Op> ops = {
            {u"+"_s, BinaryExpr::Op::Add}, {u"-"_s, BinaryExpr::Op::Sub},   {u"*"_s, BinaryExpr::Op::Mul},
            {u"/"_s, BinaryExpr::Op::Div}, {u"="_s, BinaryExpr::Op::Eq},    {u"<>"_s, BinaryExpr::Op::Ne},
            {u"<"_s, BinaryExpr::Op::Lt},  {u">"_s, BinaryExpr::Op::Gt},    {u"<="_s, BinaryExpr::Op::Le},
            {u">="_s, BinaryExpr::Op::Ge}, {u"and"_s, BinaryExpr::Op::And}, {u"or"_s, BinaryExpr::Op::Or}};
        return std::make_unique<BinaryExpr>(ops.value(n.op), compileExpression(n.args[0], binder),
                                            compileExpression(n.args[1], binder));
    }
    case SyntaxNode::Kind::Call:
        break;
    }

    // Function names match case-insensitively. The name as written is kept for error messages and
    // CallExpr.
    const QString fn = n.name.toUpper();
    const int argc = static_cast<int>(n.args.size());
    // Throws with the expected count, either "3" or a range such as "1–2", and the count given.
    auto needArgs = [&](int lo, int hi) {
        if (argc < lo || argc > hi) {
            const QString count = lo == hi ? QString::number(lo) : u"%1–%2"_s.arg(lo).arg(hi);
            bindError(n, u"функции %1 нужно аргументов: %2, дано: %3"_s.arg(n.name, count).arg(argc));
        }
    };
    if (fn == u"IIF"_s) {
        needArgs(3, 3);
        return std::make_unique<IifExpr>(compileExpression(n.args[0], binder),
                                         compileExpression(n.args[1], binder),
                                         compileExpression(n.args[2], binder));
    }
    // Aggregates are handled before the generic path. SUM and PAGESUM take an expression and an
    // optional band, while COUNT and PAGECOUNT take only an optional band.
    if (fn == u"SUM"_s || fn == u"COUNT"_s || fn == u"PAGESUM"_s || fn == u"PAGECOUNT"_s) {
        const bool sum = fn == u"SUM"_s || fn == u"PAGESUM"_s;
        const bool perPage = fn.startsWith(u"PAGE"_s);
        sum ? needArgs(1, 2) : needArgs(0, 1);
        const int bandArg = sum ? 1 : 0;
        QString band;
        // The band argument must be a bare name and is passed as text, never compiled. In
        // SUM(Amount, Detail), bandArg is 1 and band is "Detail"; in COUNT(Detail), bandArg is 0.
        if (argc > bandArg) {
            const SyntaxNode& b = n.args[static_cast<size_t>(bandArg)];
            if (b.kind != SyntaxNode::Kind::Name)
                bindError(b, u"в %1 вторым аргументом ожидалось имя бэнда"_s.arg(n.name));
            band = b.name;
        }
        // COUNT passes a null inner expression, which the binder's contract reads as counting
        // rows.
        ExprPtr inner = sum ? compileExpression(n.args[0], binder) : nullptr;
        // Set before aggregate() is called, so the flag stays set even when the binder throws.
        binder.usesAggregate = true;
        try {
            return std::make_unique<AggregateExpr>(binder.aggregate(sum, std::move(inner), band, perPage));
        } catch (const ReportError& e) {
            bindError(n, e.message());
        }
    }
    // Arguments are compiled before the name is looked up. An error in an argument is therefore
    // reported before an unknown-function error.
    std::vector<ExprPtr> args;
    for (const auto& a : n.args)
        args.push_back(compileExpression(a, binder));
    // Built-ins are checked first, so a user function with the same name as a built-in is never
    // reached.
    if (const BuiltinInfo* b = findBuiltin(fn)) {
        needArgs(b->minArgs, b->maxArgs);
        return std::make_unique<CallExpr>(n.name, std::move(args), b->fn, nullptr);
    }
    // User functions take any argument count, as long as there is at least one.
    if (const UserFunction* f = binder.function(fn)) {
        if (argc < 1)
            bindError(n, u"функции %1 нужен аргумент"_s.arg(n.name));
        return std::make_unique<CallExpr>(n.name, std::move(args), nullptr, f);
    }
    bindError(n, u"неизвестная функция «%1»"_s.arg(n.name));
}

} // namespace report
