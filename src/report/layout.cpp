/*
 * Lays out a report template as pages of positioned text, line and rectangle primitives.
 * Engine::run first binds. It compiles each template band into a CompiledBand and links master and
 * detail data bands into DataNode trees with key indexes. It then attaches group and data headers
 * and footers, and compiles every text expression through BandBinder, which calls back into the
 * engine to resolve fields, variables, functions and SUM/COUNT slots. Layout walks each master
 * band's rows and recurses into matching detail rows. Expressions are evaluated against one shared
 * EvalState of per-data-set row cursors, aggregate accumulators, line and page numbers, and the
 * page turns when a band would cross the footer limit. When any expression reads the total page
 * count, a pass that emits nothing counts the pages, and the layout is repeated with that total.
 */
#include "layout.h"

#include "textmeasure.h"

#include <QGuiApplication>

#include <deque>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace report {

namespace {

struct DataNode;

// A template object prepared for evaluation. Only text objects get expressions; line and rect
// objects keep just their style and stretch.
struct CompiledObject {
    const TemplateObject* src = nullptr;
    // Runs parallel to the object's parts, so evalText can take a non-null entry as an expression
    // and a null one as the literal of the same part.
    std::vector<ExprPtr> exprs; // one per part, null for literal parts
    int style = 0;
    TemplateObject::Stretch stretch = TemplateObject::Stretch::None;
    // Set from the binder's usage flags after all parts compile. Such text can change between the
    // first fill and emission, so fill(cb, true) evaluates it again.
    bool dynamic = false; // reads the page, the total pages or an aggregate
    bool hasExpr = false;
    // The concatenated literals, used only when the object has no expression part.
    QString constText;
    const FontMeasure* measure = nullptr;
};

// One per template band, in template order. Pointers to it stay valid because bands_ is a deque
// that only grows at its back.
struct CompiledBand {
    const Band* src = nullptr;
    std::vector<CompiledObject> objects;
    // Tells printBand whether a refill is needed after a possible page turn and accumulation.
    bool anyDynamic = false;
    // Scratch of the last fill: the texts of the objects and the band's height.
    std::vector<QString> texts, unwrapped;
    // texts, unwrapped and lineCounts are indexed like objects. emitBand moves texts out, so a
    // band must be filled again before each emit.
    std::vector<int> lineCounts;
    double height = 0;
};

// last holds the condition value of the open group. runData reopens the group when a row's value
// differs from it or the group is closed.
struct GroupInfo {
    CompiledBand* header = nullptr;
    CompiledBand* footer = nullptr;
    ExprPtr condition;
    Value last;
    bool open = false;
};

// A master or detail data band. slot indexes both its row cursor in EvalState::cursors and its
// data set in slotDataSets_. masterKey and detailKey are field indexes in the master's and this
// node's data set, or -1 when the field is not found.
struct DataNode {
    const Band* band = nullptr;
    CompiledBand* cb = nullptr;
    DataSetPtr ds;
    int slot = -1;
    DataNode* master = nullptr;
    int masterKey = -1;
    int detailKey = -1;
    // Built once in bind, so detailRows needs one lookup per master row. Rows keep data-set order
    // within each key.
    QHash<QString, QList<int>> index; // detail rows by key
    std::vector<DataNode*> details;
    std::vector<GroupInfo*> groups;
    CompiledBand* header = nullptr;
    CompiledBand* footer = nullptr;
    std::vector<int> aggregates; // slots that add this node's rows
    // 1-based number of the row within the current run. runData resets it and passes it as
    // st_.line to the data band.
    int line = 0;
};

// One SUM or COUNT call in a template expression; its index in aggs_ is its slot in
// EvalState::aggregates. node is the data band whose printed rows feed it, and scope decides when
// it returns to zero. key narrows that reset to one DataNode (Run) or GroupInfo (Group) and stays
// null for Page and Report.
struct AggSlot {
    enum class Scope { Report, Page, Run, Group };
    bool sum = true;
    ExprPtr inner;
    DataNode* node = nullptr;
    Scope scope = Scope::Report;
    const void* key = nullptr;
};

class Engine;

// Hands the expression compiler access to the engine while it compiles one band. aggregate passes
// that band along so the scope can follow the band type.
class BandBinder : public ExprBinder {
public:
    BandBinder(Engine& e, const Band& b) : e_(e), band_(b) {}
    ExprPtr field(const QString& dataSet, const QString& field) override;
    std::optional<Value> variable(const QString& name) override;
    const UserFunction* function(const QString& name) override;
    int aggregate(bool sum, ExprPtr inner, const QString& band, bool perPage) override;

private:
    Engine& e_;
    const Band& band_;
};

// Reads the field of the row that the slot's cursor points at when evaluated, so one compiled
// expression follows the cursor as layout moves it.
class FieldExpr : public Expr {
public:
    FieldExpr(const ReportDataSet* ds, int slot, int field) : ds_(ds), slot_(slot), field_(field) {}
    Value eval(const EvalState& s) const override {
        return ds_->value(s.cursors[static_cast<size_t>(slot_)], field_);
    }

private:
    const ReportDataSet* ds_;
    int slot_;
    int field_;
};

// Returned by Engine::field for a field of an absent data set when the context allows absent sets;
// it evaluates to a default Value.
class NullExpr : public Expr {
public:
    Value eval(const EvalState&) const override { return {}; }
};

// Holds references to the template and the context, which must outlive it. The nodes, groups and
// bands point into its deques.
class Engine {
public:
    Engine(const ReportTemplate& t, const ReportContext& ctx) : t_(t), ctx_(ctx) {}

    PreparedReport run() {
        bind();
        PreparedReport out;
        out.name = t_.name;
        out.settings = t_.page;
        if (!usesTotalPages_) {
            // Without a total page count, one emitting pass is enough.
            layout(0, true);
        } else {
            // The total is known only after a pass; a pass that changes it (a wider number wraps a line)
            // is repeated, at most a few times.
            layout(0, false);
            int total = static_cast<int>(pages_.size());
            // Example: the counting pass gives 9 pages, and the pass with total 9 gives 10 because
            // the wider number wraps a line. The pass with total 10 gives 10 again and stops.
            // After three emitting passes the last result is kept even if the count still moved.
            for (int i = 0; i < 3; ++i) {
                layout(total + ctx_.pageOffset(), true);
                if (static_cast<int>(pages_.size()) == total)
                    break;
                total = static_cast<int>(pages_.size());
            }
        }
        // Filled during bind by styleId; primitives refer to these styles by index.
        out.styles = styles_;
        out.pages = std::move(pages_);
        return out;
    }

    // ---- binding -----------------------------------------------------------------------------------

    [[noreturn]] void fail(const Band& b, const TemplateObject* o, const QString& what) const {
        // The message names the template file, then the object's line or, without an object, the
        // band's line, then the band and, when it has a name, the object.
        QString place = u"%1, строка %2, бэнд «%3»"_s.arg(t_.fileName).arg(o ? o->line : b.line).arg(b.name);
        if (o && !o->name.isEmpty())
            place += u", объект «%1»"_s.arg(o->name);
        throw ReportError(place + u": "_s + what);
    }

    // Names match case-insensitively. Each distinct name gets one slot, so all bands and fields
    // naming the same data set share one cursor and one data set.
    int dataSetSlot(const QString& name, DataSetPtr* out) {
        const QString key = name.toUpper();
        auto it = slotByName_.constFind(key);
        if (it != slotByName_.constEnd()) {
            *out = slotDataSets_[static_cast<size_t>(*it)];
            return *it;
        }
        DataSetPtr ds = ctx_.dataSet(name);
        if (!ds) {
            if (!ctx_.allowMissingDataSets())
                throw ReportError(u"неизвестный набор данных «%1»"_s.arg(name));
            // With missing sets allowed, an empty data set without fields is registered under the
            // name, and field() then returns NullExpr for any of its fields.
            ds = std::make_shared<RowsDataSet>(name, QStringList{});
        }
        const int slot = static_cast<int>(slotDataSets_.size());
        slotDataSets_.push_back(ds);
        slotByName_.insert(key, slot);
        *out = ds;
        return slot;
    }

    ExprPtr field(const QString& dataSet, const QString& field) {
        DataSetPtr ds;
        const int slot = dataSetSlot(dataSet, &ds);
        const int f = ds->fieldIndex(field);
        if (f < 0) {
            // Tolerated only on such a field-less set. An unknown field of a data set that has
            // fields is an error even when missing sets are allowed.
            if (ctx_.allowMissingDataSets() && ds->fieldNames().isEmpty())
                return std::make_unique<NullExpr>();
            throw ReportError(u"неизвестное поле %1.\"%2\""_s.arg(dataSet, field));
        }
        return std::make_unique<FieldExpr>(ds.get(), slot, f);
    }

    std::optional<Value> variable(const QString& name) const { return ctx_.variable(name); }
    const UserFunction* function(const QString& name) const { return ctx_.function(name); }

    // The scope follows the type of the band holding the expression, and the feeding node follows
    // the explicitly named band if any. Otherwise the node comes from the place, and otherwise
    // from the first master band.
    int aggregate(const Band& where, bool sum, ExprPtr inner, const QString& bandName, bool perPage) {
        AggSlot a;
        a.sum = sum;
        a.inner = std::move(inner);
        if (!bandName.isEmpty()) {
            a.node = nodeByBand_.value(bandName.toUpper());
            if (!a.node)
                throw ReportError(u"«%1» не бэнд данных"_s.arg(bandName));
        }
        switch (where.type) {
        case BandType::DataHeader:
        case BandType::DataFooter:
            a.scope = AggSlot::Scope::Run;
            // In a data header or footer, the total runs over the rows of the data band it belongs
            // to and returns to zero at each run of that band.
            a.key = nodeByBand_.value(where.data.toUpper());
            if (!a.node)
                a.node = nodeByBand_.value(where.data.toUpper());
            break;
        case BandType::GroupFooter:
        case BandType::GroupHeader: {
            // A group footer names its header in group, while a header is found by its own name.
            const QString header = where.type == BandType::GroupFooter ? where.group : where.name;
            GroupInfo* g = groupByHeader_.value(header.toUpper());
            a.scope = AggSlot::Scope::Group;
            a.key = g;
            if (!a.node)
                a.node = groupNode_.value(g);
            break;
        }
        case BandType::MasterData:
        case BandType::DetailData:
            // Inside the data band itself the total is running. accumulate precedes the band's
            // dynamic refill, so each row shows the total up to and including itself.
            a.scope = AggSlot::Scope::Run;
            a.key = nodeByBand_.value(where.name.toUpper());
            if (!a.node)
                a.node = nodeByBand_.value(where.name.toUpper());
            break;
        case BandType::PageHeader:
        case BandType::PageFooter:
            a.scope = AggSlot::Scope::Page;
            break;
        // Title, summary and other bands total over the whole pass; nothing resets these slots
        // except the start of a layout pass.
        default:
            a.scope = AggSlot::Scope::Report;
            break;
        }
        // A per-page total (the "Итого" of a sheet printed right after its last row) starts again on every page.
        if (perPage)
            a.scope = AggSlot::Scope::Page;
        if (!a.node) {
            if (masters_.empty())
                throw ReportError(u"в шаблоне нет бэнда данных для %1"_s.arg(sum ? u"SUM"_s : u"COUNT"_s));
            // Example: a COUNT in the report title with no band named counts the rows of the first
            // master band.
            a.node = masters_.front();
        }
        const int slot = static_cast<int>(aggs_.size());
        // Registered on the node so accumulate adds to it each time a row of that node prints.
        a.node->aggregates.push_back(slot);
        aggs_.push_back(std::move(a));
        return slot;
    }

    int styleId(const Style& s) {
        // A linear search keeps styles_ free of duplicates. Equal styles of different objects
        // share one index.
        for (size_t i = 0; i < styles_.size(); ++i) {
            if (styles_[i] == s)
                return static_cast<int>(i);
        }
        styles_.push_back(s);
        return static_cast<int>(styles_.size() - 1);
    }

    CompiledBand* compileBand(const Band& b) {
        bands_.emplace_back();
        CompiledBand* cb = &bands_.back();
        cb->src = &b;
        // The scratch arrays are sized once here, so fill and emitBand can index them by object.
        cb->objects.resize(static_cast<size_t>(b.objects.size()));
        cb->texts.resize(cb->objects.size());
        cb->unwrapped.resize(cb->objects.size());
        cb->lineCounts.resize(cb->objects.size());
        compiled_.push_back(cb);
        return cb;
    }

    void compileObjects(CompiledBand* cb) {
        const Band& b = *cb->src;
        for (qsizetype i = 0; i < b.objects.size(); ++i) {
            const TemplateObject& o = b.objects[i];
            CompiledObject& co = cb->objects[static_cast<size_t>(i)];
            co.src = &o;
            co.style = styleId(o.style);
            co.stretch = o.stretch;
            // Default resolves to Band when the band stretches and to None otherwise.
            if (co.stretch == TemplateObject::Stretch::Default)
                co.stretch = b.stretch ? TemplateObject::Stretch::Band : TemplateObject::Stretch::None;
            if (o.kind != TemplateObject::Kind::Text)
                continue;
            co.measure = &FontMeasure::of(o.style);
            // A fresh binder per object, so its usage flags describe this object alone.
            BandBinder binder(*this, b);
            for (const TextPart& p : o.parts) {
                if (!p.isExpr) {
                    co.exprs.push_back(nullptr);
                    co.constText += p.literal;
                    continue;
                }
                co.hasExpr = true;
                try {
                    co.exprs.push_back(compileExpression(p.expr, binder));
                } catch (const ReportError& e) {
                    fail(b, &o, u"выражение [%1]: %2"_s.arg(p.source, e.message()));
                }
            }
            // Once any object reads the total page count, run needs its repeated passes.
            co.dynamic = binder.usesPage || binder.usesTotalPages || binder.usesAggregate;
            usesTotalPages_ = usesTotalPages_ || binder.usesTotalPages;
            cb->anyDynamic = cb->anyDynamic || co.dynamic;
        }
    }

    void bind() {
        // Bands first, so that aggregates and groups can name them; then the expressions.
        for (const Band& b : t_.bands) {
            CompiledBand* cb = compileBand(b);
            switch (b.type) {
            case BandType::ReportTitle:
                title_ = cb;
                break;
            case BandType::PageHeader:
                pageHeader_ = cb;
                break;
            case BandType::PageFooter:
                pageFooter_ = cb;
                break;
            case BandType::Summary:
                summary_ = cb;
                break;
            case BandType::MasterData:
            case BandType::DetailData: {
                nodes_.emplace_back();
                DataNode* n = &nodes_.back();
                n->band = &b;
                n->cb = cb;
                try {
                    n->slot = dataSetSlot(b.dataSet, &n->ds);
                } catch (const ReportError& e) {
                    fail(b, nullptr, e.message());
                }
                nodeByBand_.insert(b.name.toUpper(), n);
                if (b.type == BandType::MasterData)
                    masters_.push_back(n);
                break;
            }
            default:
                break;
            }
        }
        for (DataNode& n : nodes_) {
            const Band& b = *n.band;
            if (b.type != BandType::DetailData)
                continue;
            // The master band is found by name, case-insensitively.
            n.master = nodeByBand_.value(b.master.toUpper());
            n.master->details.push_back(&n);
            n.masterKey = n.master->ds->fieldIndex(b.masterKey);
            n.detailKey = n.ds->fieldIndex(b.detailKey);
            // A field-less placeholder detail set tolerates both key misses. A missing master key
            // is also tolerated when the master set has no fields.
            const bool missing = ctx_.allowMissingDataSets() && n.ds->fieldNames().isEmpty();
            if (n.masterKey < 0 && !missing && !n.master->ds->fieldNames().isEmpty())
                fail(b, nullptr, u"неизвестное поле %1.\"%2\""_s.arg(n.master->band->dataSet, b.masterKey));
            if (n.detailKey < 0 && !missing)
                fail(b, nullptr, u"неизвестное поле %1.\"%2\""_s.arg(b.dataSet, b.detailKey));
            // Example: detail keys "7", "7", "9" give the index {"7": [0, 1], "9": [2]}. When the
            // detail key is unknown the index stays empty.
            for (int r = 0; r < n.ds->rowCount() && n.detailKey >= 0; ++r)
                n.index[n.ds->value(r, n.detailKey).toText()].push_back(r);
        }
        // Group headers attach to their data band in template order, which runData treats as
        // outermost to innermost.
        for (CompiledBand* cb : compiled_) {
            const Band& b = *cb->src;
            if (b.type == BandType::GroupHeader) {
                groups_.emplace_back();
                GroupInfo* g = &groups_.back();
                g->header = cb;
                DataNode* n = nodeByBand_.value(b.data.toUpper());
                n->groups.push_back(g);
                groupByHeader_.insert(b.name.toUpper(), g);
                groupNode_.insert(g, n);
            }
        }
        // Runs after all group headers are registered, since a footer finds its group through
        // groupByHeader_.
        for (CompiledBand* cb : compiled_) {
            const Band& b = *cb->src;
            if (b.type == BandType::GroupFooter)
                groupByHeader_.value(b.group.toUpper())->footer = cb;
            else if (b.type == BandType::DataFooter)
                nodeByBand_.value(b.data.toUpper())->footer = cb;
            else if (b.type == BandType::DataHeader)
                nodeByBand_.value(b.data.toUpper())->header = cb;
        }
        for (CompiledBand* cb : compiled_)
            compileObjects(cb);
        // Group conditions are compiled here and evaluated for every row in runData.
        for (GroupInfo& g : groups_) {
            BandBinder binder(*this, *g.header->src);
            try {
                g.condition = compileExpression(*g.header->src->condition, binder);
            } catch (const ReportError& e) {
                fail(*g.header->src, nullptr, u"условие группы: %1"_s.arg(e.message()));
            }
        }
        // The page-footer condition is optional. Without it the footer prints on every page its
        // flags allow.
        if (pageFooter_ && pageFooter_->src->condition) {
            BandBinder binder(*this, *pageFooter_->src);
            try {
                footerCondition_ = compileExpression(*pageFooter_->src->condition, binder);
            } catch (const ReportError& e) {
                fail(*pageFooter_->src, nullptr, u"условие бэнда: %1"_s.arg(e.message()));
            }
        }
        // Sized once bind knows every slot. layout reassigns both at the start of each pass.
        st_.cursors.assign(slotDataSets_.size(), 0);
        st_.aggregates.assign(aggs_.size(), Value::integer(0));
    }

    // ---- layout ------------------------------------------------------------------------------------

    QString evalText(const CompiledObject& co) {
        if (!co.hasExpr)
            return co.constText;
        const TemplateObject& o = *co.src;
        // A lone expression part is formatted directly. Example: the parts "Total: " and
        // [SUM(...)] give the literal followed by the formatted sum, with the format applied to
        // each expression part separately.
        if (co.exprs.size() == 1)
            return applyFormat(co.exprs[0]->eval(st_), o.format);
        QString s;
        for (size_t i = 0; i < co.exprs.size(); ++i) {
            if (co.exprs[i])
                s += applyFormat(co.exprs[i]->eval(st_), o.format);
            else
                s += o.parts[static_cast<qsizetype>(i)].literal;
        }
        return s;
    }

    // Stores the laid text, its pre-wrap form when wrapping changed it, and its line count for the
    // stretch computations.
    void layText(CompiledBand& cb, size_t i, QString text) {
        const CompiledObject& co = cb.objects[i];
        const TemplateObject& o = *co.src;
        const Style& s = o.style;
        int count = 1;
        // Cleared first, so an unwrapped text from an earlier fill is not emitted with a new one.
        cb.unwrapped[i].clear();
        if (s.wrap) {
            // Text rotated by 90 runs along the object's height, so that is its line length.
            const double avail = (s.rotation == 90 ? o.height : o.width) - 2 * s.padding;
            // Single-line text that fits keeps count 1 and is not wrapped.
            if (text.contains(u'\n') || co.measure->width(text) > avail) {
                const QStringList lines = co.measure->wrap(text, avail);
                count = static_cast<int>(lines.size());
                QString laid = lines.join(u'\n');
                if (laid != text)
                    cb.unwrapped[i] = std::exchange(text, std::move(laid));
            }
        } else {
            // Without wrapping, only explicit line breaks add lines.
            count = static_cast<int>(text.count(u'\n')) + 1;
        }
        cb.texts[i] = std::move(text);
        cb.lineCounts[i] = count;
    }

    // Evaluates the texts of a band and its height (grown to its tallest text when it stretches).
    void fill(CompiledBand& cb, bool onlyDynamic) {
        const Band& b = *cb.src;
        // Declared outside the loop so the catch can name the object that failed.
        size_t i = 0;
        try {
            for (; i < cb.objects.size(); ++i) {
                const CompiledObject& co = cb.objects[i];
                if (co.src->kind != TemplateObject::Kind::Text || (onlyDynamic && !co.dynamic))
                    continue;
                layText(cb, i, evalText(co));
            }
        } catch (const ReportError& e) {
            fail(b, cb.objects[i].src, e.message());
        }
        if (onlyDynamic)
            return;
        cb.height = b.height;
        if (!b.stretch)
            return;
        // Only unrotated text that stretches can grow the band. Example: band height 20, object
        // top 2 and height 10, 3 lines of height 5 with padding 1 give needed 17 and gap 8, so the
        // band becomes 2 + 17 + 8 = 27.
        for (size_t k = 0; k < cb.objects.size(); ++k) {
            const CompiledObject& co = cb.objects[k];
            const TemplateObject& o = *co.src;
            if (o.kind != TemplateObject::Kind::Text || co.stretch == TemplateObject::Stretch::None ||
                o.style.rotation != 0)
                continue;
            const double needed = cb.lineCounts[k] * co.measure->lineHeight() + 2 * o.style.padding;
            if (needed <= o.height)
                continue;
            // The gap keeps the template's space under the object once it grows.
            const double gap = std::max(0.0, b.height - o.top - o.height);
            cb.height = std::max(cb.height, o.top + needed + gap);
        }
    }

    void emitBand(CompiledBand& cb, double top) {
        // The counting pass of run lays out without emitting, so only page count and heights
        // matter there.
        if (!emit_)
            return;
        const Band& b = *cb.src;
        // The growth of the band over its template height, added to objects that stretch with the
        // band.
        const double grow = cb.height - b.height;
        Page& page = pages_.back();
        for (size_t i = 0; i < cb.objects.size(); ++i) {
            const CompiledObject& co = cb.objects[i];
            const TemplateObject& o = *co.src;
            Primitive p;
            p.style = co.style;
            // x is shifted by the page's left margin, while y comes from top, which is already a
            // page position.
            p.x = t_.page.left + o.left;
            p.y = top + o.top;
            p.w = o.width;
            p.h = o.height;
            switch (o.kind) {
            case TemplateObject::Kind::Text:
                p.kind = Primitive::Kind::Text;
                // Band objects take the band's growth. Grow objects take their own needed height,
                // and rotated Grow text keeps its template height.
                if (co.stretch == TemplateObject::Stretch::Band)
                    p.h += grow;
                else if (co.stretch == TemplateObject::Stretch::Grow && o.style.rotation == 0)
                    p.h = std::max(p.h, cb.lineCounts[i] * co.measure->lineHeight() + 2 * o.style.padding);
                p.text = std::move(cb.texts[i]);
                p.unwrapped = std::move(cb.unwrapped[i]);
                break;
            case TemplateObject::Kind::Line:
                p.kind = Primitive::Kind::Line;
                // Only vertical lines (width 0) stretch with the band.
                if (o.width == 0 && co.stretch == TemplateObject::Stretch::Band)
                    p.h += grow;
                break;
            case TemplateObject::Kind::Rect:
                p.kind = Primitive::Kind::Rect;
                if (co.stretch == TemplateObject::Stretch::Band)
                    p.h += grow;
                break;
            }
            page.items.push_back(std::move(p));
        }
    }

    // True while nothing has been printed below the title and header. The page-turn checks test it
    // so a band taller than the body prints on a fresh page instead of turning pages without end.
    bool atBodyTop() const { return y_ <= bodyTop_ + 1e-9; }

    void resetAggregates(AggSlot::Scope scope, const void* key) {
        for (size_t i = 0; i < aggs_.size(); ++i) {
            // A null key resets every slot of the scope.
            if (aggs_[i].scope == scope && (key == nullptr || aggs_[i].key == key))
                st_.aggregates[i] = Value::integer(0);
        }
    }

    void accumulate(DataNode* n) {
        for (int slot : n->aggregates) {
            AggSlot& a = aggs_[static_cast<size_t>(slot)];
            Value& acc = st_.aggregates[static_cast<size_t>(slot)];
            if (!a.sum) {
                // COUNT adds one for every accumulated row, whatever its inner value.
                acc = Value::integer(acc.units() + 1);
                continue;
            }
            Value v = a.inner->eval(st_);
            // Null values and blank text are skipped. Other text is trimmed and must parse as a
            // number, or layout fails with the band's location.
            if (v.isNull())
                continue;
            if (v.isText()) {
                auto parsed = Value::parseNumber(v.textValue().trimmed());
                if (!parsed) {
                    if (v.textValue().trimmed().isEmpty())
                        continue;
                    fail(*n->band, nullptr, u"SUM: значение «%1» не число"_s.arg(v.textValue()));
                }
                v = *parsed;
            }
            try {
                acc = arith::add(acc, v);
            } catch (const ReportError& e) {
                fail(*n->band, nullptr, u"SUM: %1"_s.arg(e.message()));
            }
        }
    }

    void newPage() {
        if (!pages_.empty())
            finishPage(false);
        Page page;
        page.width = t_.page.width;
        page.height = t_.page.height;
        pages_.push_back(std::move(page));
        // The page number includes the context's offset, as does the total passed by run.
        st_.page = static_cast<int>(pages_.size()) + ctx_.pageOffset();
        resetAggregates(AggSlot::Scope::Page, nullptr);
        y_ = t_.page.top;
        // The limit reserves the footer's template height above the bottom margin.
        limit_ = t_.page.height - t_.page.bottom - (pageFooter_ ? pageFooter_->src->height : 0);
        const bool first = pages_.size() == 1;
        // titleBeforeHeader decides whether the title goes above or below the page header on the
        // first page. The header skips the first page unless printOnFirstPage is set.
        if (first && title_ && t_.titleBeforeHeader)
            placeFixed(*title_);
        if (pageHeader_ && (!first || pageHeader_->src->printOnFirstPage))
            placeFixed(*pageHeader_);
        if (first && title_ && !t_.titleBeforeHeader)
            placeFixed(*title_);
        // Where the body starts on this page, so atBodyTop and the fit checks know the usable
        // height.
        bodyTop_ = y_;
    }

    void placeFixed(CompiledBand& cb) {
        st_.line = 0;
        fill(cb, false);
        emitBand(cb, y_);
        y_ += cb.height;
    }

    // Called by newPage for the page being left and by layout with last set. On a one-page report
    // both the first-page and the last-page flags apply.
    void finishPage(bool last) {
        if (!pageFooter_)
            return;
        const Band& b = *pageFooter_->src;
        const bool first = pages_.size() == 1;
        if ((first && !b.printOnFirstPage) || (last && !b.printOnLastPage))
            return;
        st_.line = 0;
        // The footer sees the rows last printed on its page, not the row that goes on to the next one.
        const std::vector<int> cursors = st_.cursors;
        if (!printedCursors_.empty())
            st_.cursors = printedCursors_;
        if (!footerCondition_ || footerCondition_->eval(st_).truthy()) {
            fill(*pageFooter_, false);
            // Aligned so the footer's filled height ends at the bottom margin.
            emitBand(*pageFooter_, t_.page.height - t_.page.bottom - pageFooter_->height);
        }
        st_.cursors = cursors;
    }

    // Places a band below the last one, turning the page when it does not fit.
    void printBand(CompiledBand& cb, int line, DataNode* rows) {
        // The band is filled before placing, because its height decides whether it fits.
        st_.line = line;
        fill(cb, false);
        if (cb.src->startNewPage && !atBodyTop())
            newPage();
        // A band at the body top prints even when it is taller than the body.
        if (y_ + cb.height > limit_ + 1e-9 && !atBodyTop())
            newPage();
        // Accumulates after the page turn, so the row counts toward the new page's page totals.
        if (rows)
            accumulate(rows);
        if (cb.anyDynamic) {
            // newPage's placeFixed sets st_.line to 0, so line is set again before the refill.
            st_.line = line;
            fill(cb, true);
        }
        emitBand(cb, y_);
        y_ += cb.height;
        // Updated only after data rows, so finishPage shows the rows last placed on the page.
        if (rows)
            printedCursors_ = st_.cursors;
    }

    // Overwrites the band's scratch texts. printBand fills again before emitting, so measuring is
    // harmless to output.
    double measure(CompiledBand& cb, int line) {
        st_.line = line;
        fill(cb, false);
        return cb.height;
    }

    QList<int> detailRows(DataNode* d) const {
        // Without a master key there are no detail rows.
        if (d->masterKey < 0)
            return {};
        const int mrow = st_.cursors[static_cast<size_t>(d->master->slot)];
        // The key compares as text, as the index was built.
        return d->index.value(d->master->ds->value(mrow, d->masterKey).toText());
    }

    // Height of a row with all its detail rows and their footers, to keep them on one page.
    double unitHeight(DataNode* n, int line) {
        double h = measure(*n->cb, line);
        for (DataNode* d : n->details) {
            const QList<int> rows = detailRows(d);
            const int saved = st_.cursors[static_cast<size_t>(d->slot)];
            int l = 0;
            for (int r : rows) {
                st_.cursors[static_cast<size_t>(d->slot)] = r;
                h += unitHeight(d, ++l);
            }
            if (!rows.isEmpty() && d->header)
                h += measure(*d->header, 0);
            if (!rows.isEmpty() && d->footer)
                h += measure(*d->footer, 0);
            st_.cursors[static_cast<size_t>(d->slot)] = saved;
        }
        return h;
    }

    void closeGroups(DataNode* n, size_t from) {
        // Runs from the innermost group outward down to from. Example: with groups [region, city]
        // and from 0, the city footer prints before the region footer.
        for (size_t k = n->groups.size(); k-- > from;) {
            GroupInfo* g = n->groups[k];
            if (!g->open)
                continue;
            if (g->footer)
                printBand(*g->footer, 0, nullptr);
            g->open = false;
        }
    }

    void runData(DataNode* n, const QList<int>& rows) {
        if (rows.isEmpty())
            return;
        // Run-scoped totals of this node return to zero at each run, so each master row's detail
        // run totals on its own.
        resetAggregates(AggSlot::Scope::Run, n);
        n->line = 0;
        for (GroupInfo* g : n->groups)
            g->open = false;
        const size_t slot = static_cast<size_t>(n->slot);
        // The cursor rests on the first row, so the header can show values of that row.
        st_.cursors[slot] = rows.front();
        if (n->header) {
            // The header goes to the next page with the first row rather than stay alone at a page's foot.
            const double h = measure(*n->header, 0) + measure(*n->cb, 1);
            // The page turns only if the header and first row fit on an empty body; otherwise
            // turning would not help.
            if (y_ + h > limit_ + 1e-9 && !atBodyTop() && h <= limit_ - bodyTop_)
                newPage();
            printBand(*n->header, 0, nullptr);
        }
        int prev = -1;
        for (int r : rows) {
            st_.cursors[slot] = r;
            if (!n->groups.empty()) {
                size_t changed = n->groups.size();
                std::vector<Value> values;
                for (size_t k = 0; k < n->groups.size(); ++k) {
                    GroupInfo* g = n->groups[k];
                    Value v;
                    try {
                        v = g->condition->eval(st_);
                    } catch (const ReportError& e) {
                        fail(*g->header->src, nullptr, u"условие группы: %1"_s.arg(e.message()));
                    }
                    values.push_back(v);
                    // changed becomes the outermost group whose value changed or that is closed,
                    // and every group inside it is reopened too. Example: rows (A, x) then (A, y)
                    // keep the region group open and close and reopen only the city group.
                    if (changed == n->groups.size() && (!g->open || !(v == g->last)))
                        changed = k;
                }
                if (changed < n->groups.size()) {
                    // On the first row nothing is open, so there is nothing to close.
                    if (prev >= 0) {
                        st_.cursors[slot] = prev; // footers show the group that ends
                        closeGroups(n, changed);
                        st_.cursors[slot] = r;
                    }
                    for (size_t k = changed; k < n->groups.size(); ++k) {
                        GroupInfo* g = n->groups[k];
                        g->last = values[k];
                        g->open = true;
                        // Group totals return to zero when their group opens, before the header
                        // prints.
                        resetAggregates(AggSlot::Scope::Group, g);
                        printBand(*g->header, 0, nullptr);
                    }
                }
            }
            ++n->line;
            // With keepTogether, a row and all its details go to the next page when they do not
            // fit here but would fit on an empty body.
            if (n->band->keepTogether && !n->details.empty() && !atBodyTop()) {
                const double h = unitHeight(n, n->line);
                if (y_ + h > limit_ + 1e-9 && h <= limit_ - bodyTop_)
                    newPage();
            }
            if (n->footer && r == rows.back() && !atBodyTop()) {
                // The footer goes to the next page with the last row (and the group footers that close before
                // it) rather than stand alone at the top of a page: what a page's foot says of its rows then
                // holds for the page before too.
                double h = (n->details.empty() ? measure(*n->cb, n->line) : unitHeight(n, n->line)) +
                           measure(*n->footer, 0);
                // Every group footer with a band is counted, since all groups close after the last
                // row.
                for (GroupInfo* g : n->groups)
                    if (g->footer)
                        h += measure(*g->footer, 0);
                if (y_ + h > limit_ + 1e-9 && h <= limit_ - bodyTop_)
                    newPage();
            }
            // Passing the node makes printBand accumulate this row's aggregates.
            printBand(*n->cb, n->line, n);
            // Each detail band runs right after its master row, over the rows whose key matches.
            for (DataNode* d : n->details)
                runData(d, detailRows(d));
            prev = r;
        }
        closeGroups(n, 0);
        if (n->footer)
            printBand(*n->footer, 0, nullptr);
    }

    void layout(int totalPages, bool emit) {
        // Each pass starts from scratch: pages, cursors, aggregates and printed rows are reset.
        emit_ = emit;
        pages_.clear();
        st_.totalPages = totalPages;
        st_.cursors.assign(slotDataSets_.size(), 0);
        st_.aggregates.assign(aggs_.size(), Value::integer(0));
        printedCursors_.clear();
        newPage();
        // Master bands run one after another, each over all rows of its data set in order.
        for (DataNode* m : masters_) {
            QList<int> rows;
            rows.reserve(m->ds->rowCount());
            for (int r = 0; r < m->ds->rowCount(); ++r)
                rows.push_back(r);
            runData(m, rows);
        }
        if (summary_)
            printBand(*summary_, 0, nullptr);
        // The last page gets its footer here, with last set.
        finishPage(true);
    }

private:
    const ReportTemplate& t_;
    const ReportContext& ctx_;
    std::deque<CompiledBand> bands_;
    std::vector<CompiledBand*> compiled_;
    std::deque<DataNode> nodes_;
    std::deque<GroupInfo> groups_;
    std::vector<AggSlot> aggs_;
    std::vector<DataSetPtr> slotDataSets_;
    QHash<QString, int> slotByName_;
    QHash<QString, DataNode*> nodeByBand_;
    QHash<QString, GroupInfo*> groupByHeader_;
    QHash<const GroupInfo*, DataNode*> groupNode_;
    std::vector<DataNode*> masters_;
    std::vector<Style> styles_;
    CompiledBand* title_ = nullptr;
    CompiledBand* pageHeader_ = nullptr;
    CompiledBand* pageFooter_ = nullptr;
    // Compiled in bind and evaluated in finishPage with the cursors of the rows last printed.
    ExprPtr footerCondition_; // the page footer prints on the pages where it holds
    std::vector<int> printedCursors_; // the rows of the data bands last printed
    CompiledBand* summary_ = nullptr;
    bool usesTotalPages_ = false;

    std::vector<Page> pages_;
    EvalState st_;
    double y_ = 0;
    double bodyTop_ = 0;
    double limit_ = 0;
    bool emit_ = true;
};

// BandBinder's methods forward to the engine; aggregate adds the band being compiled.
ExprPtr BandBinder::field(const QString& dataSet, const QString& field) {
    return e_.field(dataSet, field);
}
std::optional<Value> BandBinder::variable(const QString& name) {
    return e_.variable(name);
}
const UserFunction* BandBinder::function(const QString& name) {
    return e_.function(name);
}
int BandBinder::aggregate(bool sum, ExprPtr inner, const QString& band, bool perPage) {
    return e_.aggregate(band_, sum, std::move(inner), band, perPage);
}

} // namespace

// Builds a fresh Engine per call, so no state carries over between reports.
PreparedReport buildReport(const ReportTemplate& t, const ReportContext& ctx) {
    // Text is measured with the fonts of the system, which Qt opens only under a QGuiApplication.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw ReportError(u"для раскладки отчёта нужен QGuiApplication"_s);
    ensureFontSubstitutions();
    return Engine(t, ctx).run();
}

} // namespace report
