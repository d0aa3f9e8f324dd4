/*
 * Adapts the register entry card to a line of a declaration. lineOptions fixes the rate columns to
 * the form's line rates whatever the date, names KNAM as the counterparty field, proposes no
 * number, and makes the card read-only when the declaration is locked. state and
 * counterpartyCaption treat a line of operation "ff" as an issued invoice. ChooseKlien opens the
 * counterparty-details card just below eDOK_F.
 */
#include "ta19ndsh_bk.h"

#include "ta19ndsh_klien_bk.h"

#include "declaration/decl_form.h"

#include "core/ui/dialogs.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/uimetrics.h"
#include "fb/dataset.h"

using namespace Qt::Literals::StringLiterals;

namespace {

TOGLAV_bk::Options lineOptions(const QList<oglav::Rate>& rates, bool locked) {
    TOGLAV_bk::Options o;
    o.rates = rates;
    // Rates come from the form only, not from the line's date.
    o.ratesByDate = false;
    o.counterparty = u"KNAM"_s;
    o.proposeNumber = false;
    o.readOnly = locked;
    return o;
}

} // namespace

TA19NDSH_bk::TA19NDSH_bk(TNKDm& nk, fb::DataSet& line, const decl::FormDescription& form, bool locked,
                         QWidget* parent)
    : TOGLAV_bk(nk, line, oglav::Mode::None, false, lineOptions(form.lineRates, locked), parent) {
    setObjectName(form.prefix + u"NDSH_bk"_s);
}

oglav::CardState TA19NDSH_bk::state() const {
    oglav::CardState s = TOGLAV_bk::state();
    // A line of section 12 is an issued invoice recorded in the journal.
    if (s.oper == u"ff"_s)
        s.oper = u"rf"_s;
    return s;
}

QString TA19NDSH_bk::counterpartyCaption(const oglav::CardState& s) const {
    // A line of operation "ff" names its counterparty as the buyer; other lines keep the base
    // caption.
    return dataSet()->value(u"OPER"_s).toString() == u"ff"_s ? u"Покупатель"_s
                                                             : TOGLAV_bk::counterpartyCaption(s);
}

bool TA19NDSH_bk::ChooseKlien() {
    TA19NDSH_KLIEN_bk card(nk(), *dataSet(), this);
    // Just under the card's top, its right edge six pixels inside the card's right edge.
    const QPoint topRight =
        mapToGlobal(QPoint(width() - core::Px(6), eDOK_F->mapTo(this, QPoint(0, eDOK_F->height())).y()));
    // The card's right edge lands on topRight, so it is moved left by its own width.
    card.move(topRight.x() - card.width(), topRight.y());
    if (card.exec() != QDialog::Accepted)
        return false;
    // Runs only when the details card was accepted; a cancelled card returns false without
    // relayout.
    Relayout();
    return true;
}
