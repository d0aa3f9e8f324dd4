/*
 * Builds and runs the card for one register entry: header editors bound to the entry's columns,
 * and two amount panels, one for each book side, with a row for each configured rate holding
 * value, tax and sum, plus a totals row. The panels are laid out on first show, once OwnSide of
 * OPER says which side is the card's own. Relayout asks Layout for what the current state shows,
 * moves the visible rows together and then calls Recompute. Recompute runs Compute on each shown
 * panel and writes back only the amounts that changed. m_busy keeps the two from re-entering each
 * other while values are set. Save recomputes, checks the entry, clears what the layout hides and
 * asks about doubtful amounts before handing over to Tbk::Save.
 */
#include "toglav_bk.h"

#include "toglav_bk_opera.h"

#include "core/appenv.h"
#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/uimetrics.h"
#include "fb/statement.h"
#include "refbooks/s_klien_dm.h"
#include "refbooks/s_land_dm.h"
#include "refbooks/ui/s_klien_fm.h"
#include "refbooks/ui/s_land_fm.h"
#include "refbooks/ui/tfmrefbook.h"
#include "register/oglav_columns.h"
#include "register/oglav_dm.h"
#include "register/oglav_rates.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;
using namespace oglav;
using core::Money;
using core::TNKDateTimeEditEh;
using core::TNKEditEh;
using core::TNKNumberEditEh;

namespace {

// Everything below is placed in design units: rows are rowH apart, and the header's editors start
// at x = left.
constexpr int rowH = 26;
constexpr int left = 150;
// An amount: sixteen digits of roubles, a sign, the comma and the kopecks.
constexpr int amountLength = 20;
// An amount column is amountW wide and is followed by a markW gap that holds its mark label. A
// panel is therefore 66 + 3 × (130 + 12) + 4 = 496 wide.
constexpr int amountW = 130;
constexpr int labelW = 66;
constexpr int markW = 12;
constexpr int panelW = labelW + 3 * (amountW + markW) + 4;

// Rate caption for a panel row. R00 and RNE have fixed texts. A taxed rate with Percent 20 reads
// "20%" when the tax is added and "20/120" when it is contained in the sum.
QString rateLabel(Rate r, bool contained) {
    const int pc = Percent(r);
    if (r == R00)
        return u"0%"_s;
    if (r == RNE)
        return u"Без НДС"_s;
    return contained ? u"%1/%2"_s.arg(pc).arg(100 + pc) : u"%1%"_s.arg(pc);
}

std::optional<core::Decimal> decimalOf(Money m) {
    return m.toDecimal();
}

// A null column reads as an empty Money; anything else is taken at two decimal places, so a stored
// 12.50 becomes the scaled value 1250.
Money moneyOf(const fb::Value& v) {
    return v.isNull() ? Money() : Money::fromScaled(v.toScaled(2).value, 2);
}

} // namespace

TOGLAV_bk::TOGLAV_bk(TNKDm& nk, fb::DataSet& ds, Mode listMode, bool sheetRow, QWidget* parent)
    : TOGLAV_bk(nk, ds, listMode, sheetRow, Options(), parent) {}

// A read-only card passes fClose to Tbk instead of fSave. Every editor is parented to pBlank.
TOGLAV_bk::TOGLAV_bk(TNKDm& nk, fb::DataSet& ds, Mode listMode, bool sheetRow, const Options& options,
                     QWidget* parent)
    : Tbk(&ds, options.readOnly ? fClose : fSave, parent), m_nk(nk), m_options(options), m_listMode(listMode),
      m_sheetRow(sheetRow) {
    setObjectName(u"OGLAV_bk"_s);
    QWidget* p = pBlank;
    const bool editable = !options.readOnly;
    // Date and revision editors are built like TfmInvoice's addDate and addRevision, but they are
    // bound to this card's source(). They may be typed into only when the card is not read-only.
    auto date = [this, p, editable](TNKDateTimeEditEh*& e, const QString& field, const QString& caption,
                                    int x, int y, int captionWidth) {
        e = new TNKDateTimeEditEh(p);
        e->setObjectName(u"e"_s + field);
        core::SetDesignGeometry(e, x, y, 100, 22);
        e->Caption()->setText(caption);
        e->Caption()->setCaptionWidth(captionWidth);
        BindDateEdit(e, field, nullptr, editable, source());
    };
    auto number = [this, p, editable](TNKNumberEditEh*& e, const QString& field, const QString& caption,
                                      int x, int y, int captionWidth) {
        e = new TNKNumberEditEh(p);
        e->setObjectName(u"e"_s + field);
        core::SetDesignGeometry(e, x, y, 44, 22);
        e->Caption()->setText(caption);
        e->Caption()->setCaptionWidth(captionWidth);
        BindNumberEdit(e, field, nullptr, 0, 3, editable, source());
    };
    // AddEdit takes no editable flag; on a read-only card the read-only loop at the end of the
    // constructor locks these editors.
    auto text = [this, p](const QString& field, const QString& caption, int x, int y, int w,
                          int captionWidth) {
        return refbooks::AddEdit(this, p, source(), field, caption, x, y, w, QString(), captionWidth);
    };
    const int c2 = 360, c3 = 590;
    int y = 8;
    // SKORR holds an empty value for an invoice and "k" for a correction. Choosing either one
    // resets the tax mode (see the loop over cSKORR and cMETKA).
    cSKORR =
        refbooks::AddCombo(this, p, source(), u"SKORR"_s, QString(),
                           {u" Счет-фактура "_s, u" Корректир СФ "_s}, {QString(), u"k"_s}, 8, y, left - 14);
    eDOK_F = text(u"DOK_F"_s, QString(), left, y, 160, 1);
    date(eDAT_F, u"DAT_F"_s, u"от"_s, c2, y, 24);
    number(eDOK_FI, u"DOK_FI"_s, u"Исправ"_s, c3 - 20, y, 56);
    date(eDAT_FI, u"DAT_FI"_s, u"от"_s, c3 + 60, y, 24);
    y += rowH;
    // The row of the invoice being corrected is shown only when Layout reports correctedInvoice.
    eDOK_I = text(u"DOK_I"_s, u"к СФ"_s, left, y, 160, 60);
    date(eDAT_I, u"DAT_I"_s, u"от"_s, c2, y, 24);
    number(eDOK_II, u"DOK_II"_s, u"с Исправ"_s, c3 - 20, y, 62);
    date(eDAT_II, u"DAT_II"_s, u"от"_s, c3 + 60, y, 24);
    y += rowH;
    // The buyer editor is bound to options.counterparty, not to a fixed column name, and Save
    // checks that same column. A value gets in only through the lookup.
    eKLIEN = new TNKEditEh(p);
    eKLIEN->setObjectName(u"eKLIEN"_s);
    core::SetDesignGeometry(eKLIEN, left, y, 300, 22);
    eKLIEN->Caption()->setCaptionWidth(110);
    eKLIEN->Caption()->setText(u"Покупатель"_s);
    // The code is chosen from the list only, so that it is always a counterparty that exists.
    BindTextEdit(
        eKLIEN, options.counterparty, nullptr,
        [this] {
            // On a read-only card the lookup does nothing, so the value cannot be changed through
            // it.
            if (!m_options.readOnly)
                ChooseKlien();
        },
        QString(), false, source());
    // Relayout rewrites this caption from OPER and NAGEN through counterpartyCaption.
    lKLIEN = eKLIEN->Caption();
    // Three payment kinds are stored as empty, "a" and "ч". Relayout disables the third one unless
    // OPER is "pa" or "pb".
    cMETKA = refbooks::AddCombo(this, p, source(), u"METKA"_s, u"Метка [м]"_s,
                                {u" Оплата   "_s, u" Аванс [а]"_s, u"Частич [ч]"_s},
                                {QString(), u"a"_s, u"ч"_s}, c3 + 60, y, 110, 70);
    y += rowH;
    eDOK_O = text(u"DOK_O"_s, u"№"_s, left, y, 160, 20);
    date(eDAT_O, u"DAT_O"_s, u"от"_s, c2, y, 24);
    date(eDAT_T, u"DAT_T"_s, u"Принятие на учет:"_s, c3 + 60, y, 130);
    lDAT_T = eDAT_T->Caption();
    y += rowH;
    date(eDAT_G, u"DAT_G"_s, u"в Журнале от"_s, left, y, 100);
    cVIDAN = refbooks::AddCombo(this, p, source(), u"VIDAN"_s, u"выставлена"_s,
                                {u" бумажн "_s, u" электр "_s}, {u"1"_s, u"2"_s}, c2, y, 90, 80);
    eOPERA = new TNKEditEh(p);
    eOPERA->setObjectName(u"eOPERA"_s);
    core::SetDesignGeometry(eOPERA, c3 + 60, y, 100, 22);
    eOPERA->Caption()->setText(u"операция"_s);
    eOPERA->Caption()->setCaptionWidth(70);
    BindTextEdit(
        eOPERA, u"OPERA"_s, nullptr,
        [this] {
            if (!m_options.readOnly)
                chooseOpera();
        },
        QString(), false, source());
    y += rowH;
    date(eDAT_R, u"DAT_R"_s, u"в Книге от"_s, left, y, 100);
    eLAND = new TNKEditEh(p);
    eLAND->setObjectName(u"eLAND"_s);
    core::SetDesignGeometry(eLAND, c2, y, 200, 22);
    eLAND->Caption()->setText(u"Страна"_s);
    eLAND->Caption()->setCaptionWidth(50);
    // LAND has a clear action, which empties the column, and a lookup that picks a country. Both
    // do nothing on a read-only card.
    BindTextEdit(
        eLAND, u"LAND"_s,
        [this] {
            if (!m_options.readOnly)
                dataSet()->setValue(u"LAND"_s, QString());
        },
        [this] {
            if (!m_options.readOnly)
                chooseLand();
        },
        QString(), false, source());
    eGTD = text(u"GTD"_s, u"ГТД"_s, c3 + 60, y, 200, 36);
    y += rowH;
    ePRM = text(u"PRM"_s, u"Примечание"_s, left, y, 560, 100);
    y += rowH;
    eDOK_AV = nullptr;
    // The advance-invoice field exists only when the data set has a DOK_AV column. Otherwise
    // eDOK_AV stays null, and Relayout checks for that.
    if (ds.fieldIndex(u"DOK_AV"_s) >= 0) {
        eDOK_AV = text(u"DOK_AV"_s, u"К СФ на аванс"_s, left, y, 560, 100);
        eDOK_AV->setToolTip(
            u"Счета-фактуры на аванс, в счет которых сделана отгрузка: номера и даты через \"; \""_s);
        y += rowH;
    }
    // The tax mode is held only by this combo and is not bound to any column: index 0 is Added and
    // index 1 is Contained. It is not stored with the entry.
    cNDS = new QComboBox(p);
    cNDS->setObjectName(u"cNDS"_s);
    cNDS->addItems({u" начислен "_s, u" выделен  "_s});
    core::SetDesignGeometry(cNDS, left, y, 110, 22);
    auto* lNDS = new QLabel(u"НДС"_s, p);
    lNDS->setObjectName(u"lNDS"_s);
    core::SetDesignGeometry(lNDS, left - 40, y, 36, 22);
    // The window's eventFilter lets Space toggle cNDS and, for pa/pb, toggle the partial payment
    // kind in cMETKA.
    cNDS->installEventFilter(this);
    cMETKA->installEventFilter(this);
    connect(cNDS, qOverload<int>(&QComboBox::activated), this, [this] { Relayout(); });
    y += rowH + 4;
    // The second panel starts at 8 + 496 + 24 = 528, so the minimum width is 528 + 496 + 8 = 1032,
    // with twelve rows left below y.
    const int panelX2 = 8 + panelW + 24;
    // The panels are built here but bound in showEvent, because a panel's side depends on OPER.
    buildPanel(panel[0], 8, y);
    buildPanel(panel[1], panelX2, y);
    pBlank->setMinimumSize(core::PxSize(panelX2 + panelW + 8, y + 12 * rowH));

    for (auto* combo : {cSKORR, cMETKA})
        connect(combo, qOverload<int>(&QComboBox::activated), this, [this] {
            // A change of the payment kind starts the tax mode over.
            setTaxMode(TaxMode::Added);
            Relayout();
        });
    // These dates can change which rates apply and what the layout shows, so each change lays the
    // card out again.
    for (TNKDateTimeEditEh* d : {eDAT_F, eDAT_I, eDAT_R})
        connect(d, &TNKDateTimeEditEh::dateChanged, this, [this] { Relayout(); });
    // findChildren searches recursively, so this also reaches the panels' amount editors inside
    // their boxes. Line edits become read-only with their actions disabled, combos are disabled,
    // and date editors lose their calendar popup.
    if (options.readOnly) {
        for (QWidget* w : pBlank->findChildren<QWidget*>()) {
            if (auto* d = qobject_cast<TNKDateTimeEditEh*>(w))
                d->setCalendarPopup(false);
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                Tfm::SetReadOnly(e);
                for (QAction* a : e->actions())
                    a->setEnabled(false);
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                c->setEnabled(false);
            }
        }
    }
}

// Column c sits at labelW + c × (amountW + markW), below a head row at rowH − 4. The rate rows
// start at row 1, at y = rowH × (row + 1) + 2, so the first is at 54. Only taxed rates get a tax
// editor and its mark; every rate gets a value editor, a sum editor and a sum mark. The totals row
// follows the last rate. With three rates it is row 4, and the box is 26 × 6 + 4 = 160 high.
void TOGLAV_bk::buildPanel(PanelWidgets& w, int x, int y) {
    w.box = new QWidget(pBlank);
    w.box->setObjectName(&w == &panel[0] ? u"panel1"_s : u"panel2"_s);
    QWidget* b = w.box;
    w.lSide = new QLabel(b);
    core::SetDesignGeometry(w.lSide, 0, 0, labelW + amountW, 22);
    w.lBook = new QLabel(b);
    core::SetDesignGeometry(w.lBook, labelW + amountW + markW, 0, 2 * amountW, 22);
    const QStringList heads = {u"Стоимость"_s, u"НДС"_s, u"Сумма"_s};
    for (int c = 0; c < 3; ++c) {
        auto* h = new QLabel(heads[c], b);
        h->setAlignment(Qt::AlignCenter);
        core::SetDesignGeometry(h, labelW + c * (amountW + markW), rowH - 4, amountW, 22);
        // The three column heads come first in heads and the "Всего" label is appended last.
        // showPanel relies on heads[0], heads[2] and heads.last() in that order.
        w.heads.append(h);
    }
    auto amount = [b](const QString& name, int col, int row) {
        auto* e = new TNKNumberEditEh(b);
        e->setObjectName(name);
        core::SetDesignGeometry(e, labelW + col * (amountW + markW), rowH * (row + 1) + 2, amountW, 22);
        e->Caption()->hide();
        e->setDisplayFormat(u"### ### ### ### ##0.00"_s);
        return e;
    };
    int row = 1;
    for (Rate r : m_options.rates) {
        // Every per-rate array is indexed by the rate's enum value, not by its position in
        // options.rates.
        const auto i = size_t(r);
        const QString s = RateSuffix(r);
        w.label[i] = new QLabel(b);
        core::SetDesignGeometry(w.label[i], 0, rowH * (row + 1) + 2, labelW - 4, 22);
        // The editors are only named here. bindPanel ties them to columns once the side is known.
        w.sto[i] = amount(u"STO_"_s + s, 0, row);
        if (IsTaxed(r)) {
            w.nal[i] = amount(u"NAL_"_s + s, 1, row);
            w.markNal[i] =
                refbooks::AddMarkLabel(b, QString(), labelW + 2 * amountW + markW, rowH * (row + 1) + 2);
        }
        w.sum[i] = amount(u"SUM_"_s + s, 2, row);
        w.markSum[i] =
            refbooks::AddMarkLabel(b, QString(), labelW + 3 * amountW + 2 * markW, rowH * (row + 1) + 2);
        ++row;
    }
    auto* total = new QLabel(u"Всего"_s, b);
    core::SetDesignGeometry(total, 0, rowH * (row + 1) + 2, labelW - 4, 22);
    w.heads.append(total);
    w.totalSto = amount(u"STO_ALL"_s, 0, row);
    w.totalNal = amount(u"NAL_ALL"_s, 1, row);
    w.totalSum = amount(u"SUM_ALL"_s, 2, row);
    w.markTotalSto = refbooks::AddMarkLabel(b, QString(), labelW + amountW, rowH * (row + 1) + 2);
    w.markTotalNal = refbooks::AddMarkLabel(b, QString(), labelW + 2 * amountW + markW, rowH * (row + 1) + 2);
    w.markTotalSum =
        refbooks::AddMarkLabel(b, QString(), labelW + 3 * amountW + 2 * markW, rowH * (row + 1) + 2);
    core::SetDesignGeometry(w.box, x, y, panelW, rowH * (row + 2) + 4);
}

// Value and tax editors are bound to the side's rate columns. Per-rate sums and the total value
// have no column: they only get number limits and are filled by Recompute. The total tax and sum
// are bound to NAL_side and SUM_side and cannot be typed.
void TOGLAV_bk::bindPanel(PanelWidgets& w, QChar side) {
    w.side = side;
    for (Rate r : m_options.rates) {
        const auto i = size_t(r);
        const bool editable = !m_options.readOnly;
        BindNumberEdit(w.sto[i], AmountColumn(u"STO", r, side), nullptr, 2, amountLength, editable, source());
        if (w.nal[i])
            BindNumberEdit(w.nal[i], AmountColumn(u"NAL", r, side), nullptr, 2, amountLength, editable,
                           source());
        w.sum[i]->setNumberLimits(amountLength, 2);
        placeEditor(w.sum[i], false);
    }
    w.totalSto->setNumberLimits(amountLength, 2);
    placeEditor(w.totalSto, false);
    BindNumberEdit(w.totalNal, u"NAL_"_s + side, nullptr, 2, amountLength, false, source());
    BindNumberEdit(w.totalSum, u"SUM_"_s + side, nullptr, 2, amountLength, false, source());
    // Only editors whose direct parent is this panel's box are connected, so that finishing an
    // edit in either panel recomputes the whole card.
    const QList<TNKNumberEditEh*> editors = findChildren<TNKNumberEditEh*>();
    for (TNKNumberEditEh* e : editors)
        if (e->parentWidget() == w.box)
            connect(e, &QLineEdit::editingFinished, this, [this] { Recompute(); });
}

QString TOGLAV_bk::counterpartyCaption(const CardState& s) const {
    return CounterpartyCaption(s.oper, dataSet()->value(u"NAGEN"_s).toString());
}

// The card's state is taken from the data set each time it is needed, so it always reflects what
// was last written.
CardState TOGLAV_bk::state() const {
    const fb::DataSet* d = dataSet();
    return {d->value(u"OPER"_s).toString(), d->value(u"SKORR"_s).toString(), d->value(u"METKA"_s).toString(),
            d->value(u"L_NDS"_s).toString()};
}

TaxMode TOGLAV_bk::taxMode() const {
    return cNDS->currentIndex() == 1 ? TaxMode::Contained : TaxMode::Added;
}

void TOGLAV_bk::setTaxMode(TaxMode mode) {
    cNDS->setCurrentIndex(mode == TaxMode::Contained ? 1 : 0);
}

// panel[0].side is null until bindPanel sets it, which marks the first show. m_busy makes any
// Relayout or Recompute set off during binding return at once.
void TOGLAV_bk::showEvent(QShowEvent* e) {
    const bool first = panel[0].side.isNull();
    if (first) {
        m_busy = true;
        const QChar own = OwnSide(state().oper);
        bindPanel(panel[0], own);
        // The other panel takes the opposite side: P when the card's own side is R, and R for any
        // other side.
        bindPanel(panel[1], own == u'R' ? u'P' : u'R');
        m_busy = false;
    }
    Tbk::showEvent(e);
    if (first) {
        // The taxes as stored: one that agrees with its value is the card's own and follows it.
        for (size_t k = 0; k < 2; ++k)
            m_taxes[k] = RememberTaxes(readSide(panel[k].side));
        Relayout();
        // m_openLookup is set only by InitNew, so only a new entry asks for its counterparty. The
        // call is queued so that it runs after the show has finished. The card may have been
        // closed by then, which is why isVisible is checked.
        if (m_openLookup && askCounterpartyAtOnce) {
            // The counterparty is asked at once, in its own window with the keyboard; the number field takes
            // the keys only once it is chosen. Without one the new entry is not made.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!isVisible())
                        return;
                    if (!ChooseKlien()) {
                        Cancel();
                        return;
                    }
                    activateWindow();
                    eDOK_F->setFocus();
                },
                Qt::QueuedConnection);
        }
    }
}

// Meant to be called before the card is first shown, since the counterparty prompt depends on
// m_openLookup at that show. DAT_G and DAT_R are set only when NewEntry gives valid dates. VIDAN
// defaults to "1". A number is proposed only when NewEntry asks for one and the options allow it.
// m_busy keeps these writes from laying the card out again.
void TOGLAV_bk::InitNew() {
    m_busy = true;
    const QString oper = state().oper;
    const NewEntryDates d = NewEntry(oper, core::workDate());
    fb::DataSet* ds = dataSet();
    ds->setValue(u"DAT_F"_s, d.datF);
    if (d.datG.isValid())
        ds->setValue(u"DAT_G"_s, d.datG);
    if (d.datR.isValid())
        ds->setValue(u"DAT_R"_s, d.datR);
    if (ds->value(u"VIDAN"_s).toString().isEmpty())
        ds->setValue(u"VIDAN"_s, u"1"_s);
    if (d.askNumber && m_options.proposeNumber) {
        try {
            TOGLAV_dm helper(m_nk);
            ds->setValue(u"DOK_F"_s, helper.NextNumber(d.datF));
        } catch (const std::exception&) {
            // The number is then the user's to type.
        }
    }
    m_busy = false;
    m_openLookup = true;
}

// The list is filtered with "+" when the card's own side is R and with "-" otherwise, and it opens
// at the current KLIEN. If nothing is chosen, false is returned and nothing is written. Otherwise
// five columns are copied from the chosen counterparty.
bool TOGLAV_bk::ChooseKlien() {
    const CardState s = state();
    const fb::Value filter(OwnSide(s.oper) == u'R' ? u"+"_s : u"-"_s);
    auto k = SelectKlien(m_nk, this, dataSet()->value(u"KLIEN"_s).toString(), filter);
    if (!k)
        return false;
    fb::DataSet* ds = dataSet();
    ds->setValue(u"KLIEN"_s, (*k)[u"KLIEN"_s]);
    ds->setValue(u"NAGEN"_s, (*k)[u"NAGEN"_s].toString().trimmed());
    ds->setValue(u"L_NDS"_s, (*k)[u"L_NDS"_s]);
    ds->setValue(u"VIDAN"_s, (*k)[u"VIDAN"_s]);
    ds->setValue(u"OPERA"_s, (*k)[u"OPERA"_s]);
    // For "rf" entries and in kr mode, L_NDS is replaced by the one read from S_OFFIC, but only
    // when that table returns a row.
    if (s.oper == u"rf"_s || m_listMode == Mode::kr) {
        // On issued invoices the tax status is the organization's own.
        fb::Transaction tr(m_nk.db(), fb::Transaction::Read);
        fb::Statement q(tr, u"select L_NDS from S_OFFIC"_s);
        q.open();
        if (q.fetch())
            ds->setValue(u"L_NDS"_s, q.value(0).toString());
    }
    Relayout();
    return true;
}

// The dialog's right edge is lined up with the editor's right edge, and its top with the editor's
// bottom.
void TOGLAV_bk::chooseOpera() {
    TOGLAV_bk_Opera editor(m_nk, dataSet()->value(u"OPERA"_s).toString(), this);
    const QPoint below = eOPERA->mapTo(this, QPoint(eOPERA->width(), eOPERA->height()));
    editor.move(mapToGlobal(QPoint(below.x() - editor.width(), below.y())));
    if (editor.exec() == QDialog::Accepted)
        dataSet()->setValue(u"OPERA"_s, editor.opera());
}

void TOGLAV_bk::chooseLand() {
    if (auto l = SelectLand(m_nk, this, dataSet()->value(u"LAND"_s).toString()))
        dataSet()->setValue(u"LAND"_s, (*l)[u"LAND"_s]);
}

// A hidden box needs nothing else. The tax is shown as contained only when the combo says so and
// the panel's layout allows a tax mode. Each shown row takes the next free row, so hidden rates
// leave no gaps. For example, if only the first two rates are shown, the totals move to row 3, at
// y = 26 × 4 + 2 = 106.
void TOGLAV_bk::showPanel(PanelWidgets& w, const PanelLayout& l) {
    w.box->setVisible(l.shown);
    if (!l.shown)
        return;
    const bool contained = taxMode() == TaxMode::Contained && l.taxMode;
    const bool editable = !m_options.readOnly;
    int row = 1;
    for (Rate r : m_options.rates) {
        const auto i = size_t(r);
        const bool taxed = IsTaxed(r);
        // A taxed row needs values or taxesOnly and its rate in m_rates. R00 follows values. Any
        // other untaxed rate follows exempt.
        bool rowShown = taxed      ? (l.values || l.taxesOnly) && m_rates.contains(r)
                        : r == R00 ? l.values
                                   : l.exempt;
        for (QWidget* x : {static_cast<QWidget*>(w.label[i]), static_cast<QWidget*>(w.sto[i]),
                           static_cast<QWidget*>(w.nal[i]), static_cast<QWidget*>(w.sum[i])})
            if (x) {
                x->setVisible(rowShown);
                if (rowShown)
                    x->move(x->x(), core::Py(rowH * (row + 1) + 2));
            }
        // The marks are moved even for hidden rows; Recompute decides whether they are shown.
        for (QLabel* m : {w.markNal[i], w.markSum[i]})
            if (m)
                m->move(m->x(), core::Py(rowH * (row + 1) + 2));
        if (!rowShown)
            continue;
        ++row;
        w.label[i]->setText(rateLabel(r, contained));
        w.label[i]->setStyleSheet(taxed ? (contained ? u"color: blue"_s : u"font-weight: bold"_s)
                                        : QString());
        if (l.taxesOnly) {
            w.sto[i]->hide();
            w.sum[i]->hide();
        }
        // Contained: the sums are typed and split; added: value and tax are typed, the sum follows.
        const bool typedSums = contained && taxed;
        Tfm::SetReadOnly(w.sum[i]);
        if (typedSums && editable)
            Tfm::SetEditable(w.sum[i]);
        if (taxed) {
            typedSums || !editable ? Tfm::SetReadOnly(w.sto[i]) : Tfm::SetEditable(w.sto[i]);
            typedSums || !editable ? Tfm::SetReadOnly(w.nal[i]) : Tfm::SetEditable(w.nal[i]);
        }
    }
    for (QWidget* x : {static_cast<QWidget*>(w.totalSto), static_cast<QWidget*>(w.totalNal),
                       static_cast<QWidget*>(w.totalSum), static_cast<QWidget*>(w.heads.last())})
        x->move(x->x(), core::Py(rowH * (row + 1) + 2));
    w.markTotalSto->move(w.markTotalSto->x(), core::Py(rowH * (row + 1) + 2));
    w.markTotalNal->move(w.markTotalNal->x(), core::Py(rowH * (row + 1) + 2));
    w.markTotalSum->move(w.markTotalSum->x(), core::Py(rowH * (row + 1) + 2));
    w.totalSto->setVisible(l.totalValue);
    // When the total sum is typed, the value head is shown only for taxes-only panels, and the sum
    // head is hidden.
    w.heads[0]->setVisible(!l.totalSumTyped || l.taxesOnly);
    w.heads[2]->setVisible(!l.totalSumTyped);
    l.totalSumTyped&& editable ? Tfm::SetEditable(w.totalSum) : Tfm::SetReadOnly(w.totalSum);
}

// Does nothing while busy or before the panels are bound. It is called by many signals and by
// ChooseKlien.
void TOGLAV_bk::Relayout() {
    if (m_busy || panel[0].side.isNull())
        return;
    m_busy = true;
    const CardState s = state();
    const CardLayout l = Layout(s);
    setWindowTitle(Caption(s));
    lKLIEN->setText(counterpartyCaption(s));
    for (QWidget* w : {static_cast<QWidget*>(eDOK_I), static_cast<QWidget*>(eDAT_I),
                       static_cast<QWidget*>(eDOK_II), static_cast<QWidget*>(eDAT_II)})
        w->setVisible(l.correctedInvoice);
    eDAT_T->setVisible(l.datT);
    eDAT_G->setVisible(l.datG);
    cVIDAN->setVisible(l.vidan);
    eLAND->setVisible(l.land);
    eGTD->setVisible(l.gtd);
    if (eDOK_AV)
        eDOK_AV->setVisible(!s.isAdvance());
    const bool partialOffered = s.oper == u"pa"_s || s.oper == u"pb"_s;
    // Setting Qt::UserRole − 1 to 0 clears the item's flags in the combo's standard model, which
    // disables "Частич". An empty QVariant restores the item.
    cMETKA->setItemData(2, partialOffered ? QVariant() : QVariant(0), Qt::UserRole - 1);
    const bool anyTaxMode = l.panel[0].taxMode;
    cNDS->setVisible(anyTaxMode);
    findChild<QLabel*>(u"lNDS"_s)->setVisible(anyTaxMode);
    const Entry rateEntry = [&] {
        Entry e;
        e.oper = s.oper;
        e.skorr = s.skorr;
        e.metka = s.metka;
        e.datF = dataSet()->value(u"DAT_F"_s).toDate();
        e.datI = dataSet()->value(u"DAT_I"_s).toDate();
        return e;
    }();
    // With ratesByDate, the shown rates come from the rate date of OPER, SKORR, METKA, DAT_F and
    // DAT_I, together with both sides' stored amounts. Otherwise every configured rate is offered.
    m_rates = m_options.ratesByDate ? ShownRates(RateDate(rateEntry), readSide(u'R'), readSide(u'P'))
                                    : m_options.rates;
    for (int k = 0; k < 2; ++k) {
        PanelWidgets& w = panel[size_t(k)];
        w.lSide->setText(l.sideLabels ? (k == 0 ? u"Увеличение:"_s : u"Уменьшение:"_s) : QString());
        w.lBook->setText(l.bookLabels ? BookLabel(w.side) : QString());
        showPanel(w, l.panel[size_t(k)]);
    }
    // m_busy is cleared before Recompute, because Recompute would return at once otherwise.
    m_busy = false;
    Recompute();
}

// Untaxed rates have no tax column, so only their values are read.
Side TOGLAV_bk::readSide(QChar side) const {
    Side s;
    const fb::DataSet* d = dataSet();
    for (Rate r : m_options.rates) {
        s.sto[size_t(r)] = moneyOf(d->value(AmountColumn(u"STO", r, side)));
        if (IsTaxed(r))
            s.nal[size_t(r)] = moneyOf(d->value(AmountColumn(u"NAL", r, side)));
    }
    s.nal_total = moneyOf(d->value(u"NAL_"_s + side));
    s.sum = moneyOf(d->value(u"SUM_"_s + side));
    return s;
}

void TOGLAV_bk::writeAmount(const QString& field, Money m) {
    // Only what changed is written, so that opening a card changes nothing; a card that may change nothing
    // writes nothing.
    if (!m_options.readOnly && moneyOf(dataSet()->value(field)) != m)
        dataSet()->setValue(field, fb::Scaled{m.kopecks(), 2});
}

// m_markedTax is cleared first, so that only editors marked in this pass, on a shown panel, count
// for Save.
void TOGLAV_bk::Recompute() {
    if (m_busy || panel[0].side.isNull())
        return;
    m_busy = true;
    const CardState s = state();
    const CardLayout l = Layout(s);
    m_markedTax = nullptr;
    for (int k = 0; k < 2; ++k) {
        PanelWidgets& w = panel[size_t(k)];
        if (!l.panel[size_t(k)].shown)
            continue;
        Panel p = Panel::of(readSide(w.side));
        const bool contained = taxMode() == TaxMode::Contained && l.panel[size_t(k)].taxMode;
        // In contained mode the typed per-rate sums live only in their editors, since those
        // editors have no column. So they are read from the editors, with an empty editor read as
        // empty Money.
        if (contained)
            for (Rate r : m_options.rates)
                if (IsTaxed(r))
                    p.rateSum[size_t(r)] =
                        w.sum[size_t(r)]->Value() ? Money::fromDecimal(*w.sum[size_t(r)]->Value()) : Money();
        Compute(p, contained ? TaxMode::Contained : TaxMode::Added, s.isAdvance(), &m_taxes[size_t(k)]);
        for (Rate r : m_options.rates) {
            const auto i = size_t(r);
            writeAmount(AmountColumn(u"STO", r, w.side), p.side.sto[i]);
            if (IsTaxed(r))
                writeAmount(AmountColumn(u"NAL", r, w.side), p.side.nal[i]);
            w.sum[i]->setValue(decimalOf(p.rateSum[i]));
            // A tax mark is shown only when Compute flags the tax and both the editor and its
            // panel are visible. The first such editor is the one Save asks about and focuses.
            if (w.markNal[i]) {
                const bool marked = p.markNal[i] && !w.nal[i]->isHidden() && !w.box->isHidden();
                w.markNal[i]->setVisible(marked);
                if (marked && !m_markedTax)
                    m_markedTax = w.nal[i];
            }
            w.markSum[i]->setVisible(p.markSum[i] && w.sum[i]->isVisible());
        }
        writeAmount(u"NAL_"_s + w.side, p.side.nal_total);
        // For an advance entry the side's SUM column is left as it is and not overwritten with the
        // computed sum.
        if (!s.isAdvance())
            writeAmount(u"SUM_"_s + w.side, p.side.sum);
        w.totalSto->setValue(decimalOf(p.totalSto));
        w.markTotalSto->setVisible(p.markTotalSto && w.totalSto->isVisible());
        w.markTotalNal->setVisible(p.markTotalNal);
        w.markTotalSum->setVisible(p.markTotalSum);
    }
    m_busy = false;
}

void TOGLAV_bk::focusField(const QString& field) {
    if (QWidget* e = source()->editorOf(field))
        e->setFocus();
}

// Recompute runs first so that the columns match what the editors show before anything is checked.
void TOGLAV_bk::Save() {
    Recompute();
    const CardState s = state();
    fb::DataSet* ds = dataSet();
    const CardFields f{ds->value(u"DAT_F"_s).toDate(), ds->value(u"DAT_G"_s).toDate(),
                       ds->value(u"DAT_R"_s).toDate(), ds->value(m_options.counterparty).toString(),
                       ds->value(u"DOK_F"_s).toString()};
    const QString problem = CheckBeforeSave(s, f, m_sheetRow);
    if (!problem.isEmpty()) {
        ShowCancel(this, QString(), problem, QString());
        // Focus goes to the first of counterparty, number and date that is empty. Otherwise it
        // goes to DAT_G when the message mentions the journal ("Журнале"), and to DAT_R in every
        // other case.
        if (f.klien.trimmed().isEmpty())
            eKLIEN->setFocus();
        else if (f.dokF.trimmed().isEmpty())
            eDOK_F->setFocus();
        else if (!f.datF.isValid())
            eDAT_F->setFocus();
        else
            focusField(problem.contains(u"Журнале"_s) ? u"DAT_G"_s : u"DAT_R"_s);
        return;
    }
    // What the layout hides is not kept: a value typed before the layout changed must not reach a book.
    for (const QString& col : HiddenColumns(s)) {
        const int i = ds->fieldIndex(col);
        if (i < 0)
            continue;
        const fb::Value v = ds->value(col);
        // Each column is cleared by its type: strings become empty, dates become null, and
        // everything else becomes zero at two places. Only columns not already cleared are
        // written.
        switch (ds->field(i).type) {
        case fb::FieldType::String:
            if (!v.toString().isEmpty())
                ds->setValue(col, QString());
            break;
        case fb::FieldType::Date:
            if (!v.isNull())
                ds->setValue(col, fb::Value());
            break;
        default:
            if (!moneyOf(v).isZero())
                ds->setValue(col, fb::Scaled{0, 2});
        }
    }
    // A tax that differs from its value's, or an entry of nothing, is stored only when the user says so.
    if (m_markedTax && !AskYesNo(1, this, QString(),
                                 u"НДС не соответствует стоимости по ставке. Сохранить?"_s, QString(), 1)) {
        m_markedTax->setFocus();
        return;
    }
    if (readSide(u'R').isZero() && readSide(u'P').isZero() &&
        !AskYesNo(1, this, QString(), u"Все суммы записи равны нулю. Сохранить?"_s, QString(), 1)) {
        // Focus goes to the first visible, focusable one of panel 0's first-rate value and its
        // total sum.
        for (QWidget* e : {static_cast<QWidget*>(panel[0].sto[size_t(m_options.rates.first())]),
                           static_cast<QWidget*>(panel[0].totalSum)})
            if (e->isVisibleTo(this) && e->focusPolicy() != Qt::NoFocus) {
                e->setFocus();
                break;
            }
        return;
    }
    Tbk::Save();
}

// Space on cNDS switches between Added and Contained. For pa/pb, Space on cMETKA sets "ч", or
// clears it when it is already "ч", and resets the tax mode to Added. Every other event goes to
// Tbk.
bool TOGLAV_bk::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        if (watched == cNDS) {
            setTaxMode(taxMode() == TaxMode::Added ? TaxMode::Contained : TaxMode::Added);
            Relayout();
            return true;
        }
        if (watched == cMETKA && (state().oper == u"pa"_s || state().oper == u"pb"_s)) {
            dataSet()->setValue(u"METKA"_s, state().metka == u"ч"_s ? QString() : u"ч"_s);
            setTaxMode(TaxMode::Added);
            Relayout();
            return true;
        }
    }
    return Tbk::eventFilter(watched, event);
}
