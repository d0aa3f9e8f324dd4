/*
 * A modal window edits one invoice entry of the register and its lines. Open loads the entry,
 * which may be the list's stored row, a new row moved over from the list, or a copy of another
 * entry. It then builds the header and grid, opens the entry's lines and recounts the totals.
 * Lines are edited in a card and belong to a stored entry, so the entry is stored before a new
 * line, before a print and when the grid takes focus with pending changes. Closing goes through
 * finish, which keeps the entry, deletes it or asks first, by its line count and whether it was
 * made here.
 */
#include "tfminvoice.h"

#include "toglav_doc_pp.h"
#include "toglav_fm.h"

#include "core/appenv.h"
#include "core/clearfields.h"
#include "core/nkdm.h"
#include "core/ui/datalinks.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/uimetrics.h"
#include "fb/statement.h"
#include "refbooks/ui/s_klien_fm.h"
#include "register/dokum_dm.h"
#include "register/oglav_columns.h"
#include "register/oglav_dm.h"
#include "register/oglav_numbers.h"

#include <QFocusEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// A null column counts as a default Money, so Recount writes a null total only when the computed
// amount differs from that.
core::Money moneyOf(const fb::Value& v) {
    return v.isNull() ? core::Money() : core::Money::fromScaled(v.toScaled(2).value, 2);
}

// Only the first character changes, so the nominative can stand after "Копируемый".
QString lowerFirst(QString s) {
    if (!s.isEmpty())
        s[0] = s[0].toLower();
    return s;
}

} // namespace

// Only the first row of S_OFFIC_REF is read; the map is empty when it returns no row. Keys are
// upper-cased column names.
invoice::TextRecord TfmInvoice::Organization(TNKDm& nk) {
    invoice::TextRecord r;
    fb::Statement q(nk.trRead(), u"select * from S_OFFIC_REF"_s);
    q.open();
    if (q.fetch())
        for (int i = 0; i < q.columnCount(); ++i)
            r.insert(q.column(i).name.toUpper(), q.value(i).toString());
    return r;
}

TfmInvoice::TfmInvoice(TNKDm& nk, const Words& words, QWidget* parent)
    : Tfm(parent), m_nk(nk), m_words(words), m_entryDm(std::make_unique<TOGLAV_dm>(nk)),
      m_lines(std::make_unique<TDOKUM_dm>(nk)) {
    setModal(true);
}

TfmInvoice::~TfmInvoice() {
    // The cards over the window, the grid and the editors watch the data sets: they go first.
    DeleteChildWindows();
    if (g)
        g->setDataSet(nullptr);
    if (m_links)
        m_links->setDataSet(nullptr);
}

// The entry must be open before the header binds to it. setAdvance comes before the lines open,
// since the payment kind decides their columns.
void TfmInvoice::Open(TOGLAV_fm& list, qint64 copyOf) {
    fb::DataSet& q = entry();
    // The window's own entry, found by its key.
    q.selectSql = u"select * from OGLAV_REF(:NMR_)"_s;
    TOGLAV_dm::SetParams(q, u"fr"_s);
    openEntry(list, copyOf);
    // m_metka holds the payment kind last acted on, so paymentKindChanged can tell a real change.
    m_metka = q.value(u"METKA"_s).toString();
    m_links = new DataLinks(this);
    m_links->setDataSet(&q);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* header = new QWidget(this);
    header->setObjectName(u"pHeader"_s);
    v->addWidget(header);
    BuildHeader(header);
    buildGrid();
    m_lines->setAdvance(m_metka == u"a"_s);
    // A copy is stored at once, its lines with it, when it has its number.
    if (m_copyFrom && m_numberProblem.isEmpty())
        StoreEntry();
    // A copy stored just above already has its lines under m_nmr. A copy still waiting for its
    // number has none yet; StoreEntry opens them again once the copy is stored.
    m_lines->Open(m_nmr);
    // Totals of an entry stored with other amounts than its lines are put right (and stored on leaving).
    Recount(false);
    relayout();
    resize(core::PxSize(900, 600));
}

fb::DataSet& TfmInvoice::entry() const {
    return m_entryDm->qOGLAV();
}

// An exception while making the window, such as a deleted entry, is shown and counts as nothing
// stored.
bool TfmInvoice::RunWindow(TOGLAV_fm& list, const std::function<std::unique_ptr<TfmInvoice>()>& make) {
    std::unique_ptr<TfmInvoice> w;
    try {
        w = make();
    } catch (const std::exception& e) {
        list.dm().nk().ShowDBError(e);
        return false;
    }
    PositionAt(w.get(), 1, list.g);
    w->exec();
    return w->stored();
}

void TfmInvoice::openEntry(TOGLAV_fm& list, qint64 copyOf) {
    fb::DataSet& q = entry();
    if (copyOf) {
        initCopy(copyOf);
        return;
    }
    fb::DataSet& row = list.dm().qOGLAV();
    m_nmr = row.value(u"NMR"_s).toInt();
    q.setParam(u"NMR_"_s, fb::Value(m_nmr));
    // A stored row is reread by key; if another user deleted it, the window is not made.
    if (row.state() != fb::DataSet::Insert) {
        q.open();
        if (q.isEmpty())
            throw fb::Error(m_words.nominative + u" не найден: его удалили"_s);
        return;
    }
    // A new entry: the list's row moves here, and the list forgets it.
    QList<std::pair<QString, fb::Value>> values;
    for (const QString& c : oglav::WrittenColumns())
        values.append({c, row.value(c)});
    // Values are taken before cancel drops the list's unposted row; only non-null ones go onto the
    // cleared new row.
    row.cancel();
    q.open();
    q.insert();
    core::ClearFields(q);
    for (const auto& [c, v] : values)
        if (!v.isNull())
            q.setValue(c, v);
    // NDL is nulled and OPER set from the window's words, whatever the list row held.
    q.setValue(u"NMR"_s, m_nmr);
    q.setValue(u"NDL"_s, fb::Value());
    q.setValue(u"OPER"_s, m_words.oper);
    m_madeHere = true;
    initNew();
}

void TfmInvoice::initNew() {
    fb::DataSet& q = entry();
    q.setValue(u"L_NDS"_s, Organization(m_nk).value(u"L_NDS"_s).trimmed());
    const QDate today = core::workDate();
    q.setValue(u"DAT_F"_s, today);
    q.setValue(u"DAT_G"_s, today);
    // VIDAN gets 1 only when the row from the list brought none.
    if (q.value(u"VIDAN"_s).toString().isEmpty())
        q.setValue(u"VIDAN"_s, u"1"_s);
    QString number;
    try {
        number = oglav::NextInvoiceNumber(m_nk.db(), today);
    } catch (const std::exception& e) {
        m_nk.LogException(QString::fromUtf8(e.what()));
    }
    // A failed lookup is logged, not thrown: the entry opens with this DOK_F and m_numberProblem
    // set, which showEvent reports.
    if (number.trimmed().isEmpty())
        m_numberProblem = u"Следующий номер счета-фактуры получить не удалось: введите номер"_s;
    q.setValue(u"DOK_F"_s, number);
}

// The source is read in its own statement and scope before the entry data set is touched, so a
// missing source throws before a new row exists.
void TfmInvoice::initCopy(qint64 copyOf) {
    invoice::Values source;
    {
        fb::Statement st(m_nk.trRead(), u"select * from OGLAV_REF(:NMR)"_s);
        st.set(u"NMR"_s, copyOf);
        st.open();
        if (!st.fetch())
            throw fb::Error(u"Копируемый "_s + lowerFirst(m_words.nominative) + u" не найден: его удалили"_s);
        for (const QString& c : oglav::WrittenColumns())
            source.insert(c, st.value(c));
    }
    fb::DataSet& q = entry();
    // The copy gets a fresh key, then CopiedColumns overwrites the copied values that depend on
    // today and the new number.
    m_nmr = m_nk.NewNMR();
    q.setParam(u"NMR_"_s, fb::Value(m_nmr));
    q.open();
    q.insert();
    core::ClearFields(q);
    for (const QString& c : oglav::WrittenColumns())
        if (!source.value(c).isNull())
            q.setValue(c, source.value(c));
    q.setValue(u"NMR"_s, m_nmr);
    q.setValue(u"NDL"_s, fb::Value());
    const QDate today = core::workDate();
    QString number;
    try {
        number = oglav::NextInvoiceNumber(m_nk.db(), today);
    } catch (const std::exception& e) {
        m_nk.LogException(QString::fromUtf8(e.what()));
    }
    for (const auto& [c, v] : invoice::CopiedColumns(today, number))
        q.setValue(c, v);
    // A non-zero m_copyFrom makes StoreEntry store the insert through StoreCopy rather than post,
    // and StoreEntry then clears it.
    m_copyFrom = copyOf;
    m_madeHere = true;
    if (number.trimmed().isEmpty()) {
        // The copy waits for its number; its lines are copied with the entry when it is stored.
        m_numberProblem = u"Следующий номер счета-фактуры получить не удалось: введите номер"_s;
    }
}

// The invoice's own date, DAT_F, decides the rates offered for lines in this window.
QDate TfmInvoice::RateDate() const {
    return entry().value(u"DAT_F"_s).toDate();
}

void TfmInvoice::relayout() {
    const fb::DataSet& q = entry();
    setWindowTitle(Caption(q.value(u"L_NDS"_s).toString()));
    eKLIEN->Caption()->setText(q.value(u"NAGEN"_s).toString().trimmed() == u"n"_s ? u"[НалогАгент]"_s
                                                                                  : u"Покупатель"_s);
    // Lines count only once their data set is open, so before that the payment kind may still
    // change.
    const bool hasLines = m_lines->qDOKUM().isOpen() && !m_lines->qDOKUM().isEmpty();
    // The payment kind decides the lines' columns: it changes only while there are none.
    cMETKA->setEnabled(!hasLines);
    RelayoutHeader();
}

void TfmInvoice::PaymentKindChanged(const QString&, const QString& now) {
    m_lines->setAdvance(now == u"a"_s);
}

// Repeated notices with an unchanged METKA do nothing; the hook receives the old and new kinds.
void TfmInvoice::paymentKindChanged() {
    const QString metka = entry().value(u"METKA"_s).toString();
    if (metka == m_metka)
        return;
    const QString before = m_metka;
    m_metka = metka;
    PaymentKindChanged(before, metka);
    relayout();
}

// Nothing changes when the picker is cancelled or ChooseBuyer refuses. Otherwise each column of
// the choice is written, and the header is laid out again, since NAGEN switches the buyer caption.
bool TfmInvoice::ChooseKlien() {
    fb::DataSet& q = entry();
    auto k = SelectKlien(m_nk, this, q.value(u"KLIEN"_s).toString(), fb::Value(u"+"_s));
    if (!k)
        return false;
    invoice::TextRecord klien;
    for (const QString& c : k->columns())
        klien.insert(c, (*k)[c].toString());
    const invoice::Header h{q.value(u"L_NDS"_s).toString(), q.value(u"NAGEN"_s).toString(),
                            q.value(u"METKA"_s).toString(), !m_lines->qDOKUM().isEmpty()};
    const invoice::BuyerChoice choice = ChooseBuyer(h, klien);
    if (choice.refused) {
        ShowErrorDialog(u"Запрет"_s,
                        m_words.nominative + u" без НДС уже имеет строки: налоговый агент не меняется"_s);
        return false;
    }
    for (const auto& [c, v] : choice.columns)
        q.setValue(c, v);
    relayout();
    return true;
}

// A data set in neither Edit nor Insert has nothing pending and counts as stored. A failed check
// or store shows a message and returns false, leaving the edit in place.
bool TfmInvoice::StoreEntry() {
    fb::DataSet& q = entry();
    if (q.state() != fb::DataSet::Edit && q.state() != fb::DataSet::Insert)
        return true;
    if (const auto problem = invoice::CheckBeforeStore(
            q.value(u"DOK_F"_s).toString(), q.value(u"DAT_F"_s).toDate(), m_words.oper == u"Rk"_s)) {
        ShowCancel(this, QString(), problem->message, QString());
        focusField(problem->field);
        return false;
    }
    try {
        // A copy goes to StoreCopy with all written columns and the source key. The unposted
        // insert is then dropped, and the entry and its lines are reread from the database.
        if (q.state() == fb::DataSet::Insert && m_copyFrom) {
            invoice::Values values;
            for (const QString& c : oglav::WrittenColumns())
                values.insert(c, q.value(c));
            invoice::StoreCopy(m_nk.db(), values, m_copyFrom);
            m_copyFrom = 0;
            q.cancel();
            q.open();
            m_lines->Open(m_nmr);
        } else {
            q.post();
        }
    } catch (const std::exception& e) {
        m_nk.ShowDBError(e);
        return false;
    }
    m_stored = true;
    relayout();
    return true;
}

// Only totals that differ from TotalColumns are written, so an unchanged entry stays untouched.
// Amounts go in as kopecks at scale 2; for example, 1234.50 is written as 123450.
void TfmInvoice::Recount(bool store) {
    fb::DataSet& q = entry();
    for (const auto& [column, amount] : TotalColumns())
        if (moneyOf(q.value(column)) != amount)
            q.setValue(column, fb::Scaled{amount.kopecks(), 2});
    TotalsWritten();
    if (store)
        StoreEntry();
}

// The card sees the header's tax settings and rate date. It is destroyed at the end of its block,
// before the lines' state is checked.
bool TfmInvoice::lineCard(bool isNew) {
    fb::DataSet& d = m_lines->qDOKUM();
    const fb::DataSet& q = entry();
    const TOGLAV_Doc_bk::Context context{q.value(u"L_NDS"_s).toString(), q.value(u"NAGEN"_s).toString(),
                                         q.value(u"METKA"_s).toString(), RateDate(), isNew};
    bool saved = false;
    {
        std::unique_ptr<TOGLAV_Doc_bk> card = MakeLineCard(d, context);
        PositionAt(card.get(), 1, g);
        saved = card->exec() == QDialog::Accepted;
    }
    // An edit the card left unposted is dropped, so the lines return to Browse.
    if (d.state() != fb::DataSet::Browse)
        d.cancel();
    if (saved) {
        // The lines in their order, numbered again.
        d.refresh();
        Recount(true);
    }
    relayout();
    g->setFocus();
    return saved;
}

// A failed store opens no card, so no line is made for an unstored entry.
void TfmInvoice::NewLine() {
    if (!StoreEntry())
        return;
    const fb::DataSet& q = entry();
    fb::DataSet& d = m_lines->qDOKUM();
    d.insert();
    core::ClearFields(d);
    d.setValue(u"NMR"_s, m_nmr);
    // Each line gets its own key from the same counter as entries, then the header's default rate
    // and AVT "a".
    d.setValue(u"NTV"_s, m_nk.NewNMR());
    d.setValue(u"NDS"_s, dokum::DefaultRate(q.value(u"L_NDS"_s).toString(), q.value(u"NAGEN"_s).toString(),
                                            q.value(u"METKA"_s).toString(), RateDate()));
    d.setValue(u"AVT"_s, u"a"_s);
    lineCard(true);
}

void TfmInvoice::OpenLine() {
    if (m_lines->qDOKUM().isEmpty())
        return;
    g->clearRowSelection();
    lineCard(false);
}

void TfmInvoice::DeleteLines() {
    fb::DataSet& d = m_lines->qDOKUM();
    if (d.isEmpty())
        return;
    const QList<int> rows = g->selectedRowNumbers();
    if (rows.size() > 1) {
        if (!AskYesNo(1, g, QString(), u"Удалить \"выделенные\""_s, QString(), 1))
            return;
        // From the last row up, so that the numbers of the rows still to delete stay valid.
        for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
            d.setPosition(*it);
            // A row that refuses deletion is skipped silently, so the other rows still go; a
            // single delete shows "Запрет" instead.
            try {
                d.deleteRow();
            } catch (const fb::Error&) {
            }
        }
        g->clearRowSelection();
    } else {
        if (!AskYesNo(1, g, QString(), u"Удалить"_s, QString(), 1))
            return;
        try {
            d.deleteRow();
        } catch (const fb::Error&) {
            ShowErrorDialog(u"Запрет"_s);
        }
    }
    // The refresh and recount run even when no row was deleted.
    d.refresh();
    Recount(true);
    relayout();
}

void TfmInvoice::Print() {
    // The menu comes back after each form, on the same one, so that another form is one key away.
    core::RunDropDownMenu(tbPrn, pmPrint);
}

void TfmInvoice::RunPrintItem(const invoice::MenuItem& item) {
    // The form prints what is stored: the entry goes first.
    if (!StoreEntry())
        return;
    ShowInvoicePrint(this, item.templateName, m_nk, m_nmr);
}

// A field with no linked editor leaves the focus where it is.
void TfmInvoice::focusField(const QString& field) {
    if (QWidget* e = m_links->editorOf(field))
        e->setFocus();
}

// The first Esc moves to the grid; Esc from the grid closes the window.
void TfmInvoice::esc() {
    if (g->hasFocus())
        close();
    else
        g->setFocus();
}

// Once it succeeds, later calls return true at once.
bool TfmInvoice::finish() {
    if (m_finished)
        return true;
    fb::DataSet& q = entry();
    const int lineCount = m_lines->qDOKUM().isOpen() ? m_lines->qDOKUM().rowCount() : 0;
    try {
        switch (invoice::WhenClosing(lineCount, m_madeHere)) {
        case invoice::Closing::Delete:
            // An entry made here and left without lines is not kept.
            if (q.state() == fb::DataSet::Insert) {
                q.cancel();
            } else {
                // A stored entry has its pending edit dropped, then is deleted if its row still
                // exists.
                q.cancel();
                if (!q.isEmpty())
                    q.deleteRow();
            }
            m_stored = false;
            break;
        case invoice::Closing::AskThenDelete:
            if (AskYesNo(1, this, QString(), u"Удалить "_s + m_words.accusative + u" без строк"_s,
                         q.value(u"DOK_F"_s).toString().trimmed(), 1)) {
                q.cancel();
                q.deleteRow();
                m_stored = true;
            } else if (!StoreEntry()) {
                return false;
            }
            break;
        case invoice::Closing::Keep:
            if (!StoreEntry())
                return false;
            break;
        }
    } catch (const std::exception& e) {
        m_nk.ShowDBError(e);
        return false;
    }
    m_finished = true;
    return true;
}

// The dialog closes only when finish succeeds.
void TfmInvoice::reject() {
    if (finish())
        Tfm::reject();
}

void TfmInvoice::showEvent(QShowEvent* e) {
    Tfm::showEvent(e);
    // The work runs once and is queued, so the window is on screen before any dialog opens over
    // it. A number problem comes first and skips the buyer prompt.
    if (m_shown)
        return;
    m_shown = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isVisible())
                return;
            if (!m_numberProblem.isEmpty()) {
                ShowCancel(this, QString(), m_numberProblem, QString());
                eDOK_F->setFocus();
                return;
            }
            // A new entry asks for its buyer at once, then waits on the lines.
            if (askBuyerAtOnce && m_madeHere && !m_stored && entry().value(u"KLIEN"_s).toString().isEmpty())
                ChooseKlien();
            activateWindow();
            g->setFocus();
        },
        Qt::QueuedConnection);
}

// The store is queued to run after the focus change completes rather than inside the event.
bool TfmInvoice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == g && event->type() == QEvent::FocusIn) {
        // Lines always belong to a stored entry: the entry is stored as the lines get the keyboard.
        const auto s = entry().state();
        if (s == fb::DataSet::Insert || s == fb::DataSet::Edit)
            QMetaObject::invokeMethod(
                this, [this] { StoreEntry(); }, Qt::QueuedConnection);
    }
    return Tfm::eventFilter(watched, event);
}
