#include "toglav_doc_fm.h"

#include "toglav_doc_bk.h"
#include "toglav_doc_bk_dokup.h"
#include "toglav_doc_bk_gruzo.h"
#include "toglav_doc_bk_osnov.h"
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
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/uimetrics.h"
#include "fb/statement.h"
#include "refbooks/s_klien_dm.h"
#include "refbooks/ui/s_klien_fm.h"
#include "register/correction_rules.h"
#include "register/dokum_dm.h"
#include "register/invoice_rules.h"
#include "register/oglav_columns.h"
#include "register/oglav_dm.h"
#include "register/oglav_numbers.h"

#include <QFocusEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using core::TNKDateTimeEditEh;
using core::TNKEditEh;
using core::TNKNumberEditEh;

namespace {

core::Money moneyOf(const fb::Value& v) {
    return v.isNull() ? core::Money() : core::Money::fromScaled(v.toScaled(2).value, 2);
}

invoice::TextRecord organizationRecord(TNKDm& nk) {
    invoice::TextRecord r;
    fb::Statement q(nk.trRead(), u"select * from S_OFFIC_REF"_s);
    q.open();
    if (q.fetch())
        for (int i = 0; i < q.columnCount(); ++i)
            r.insert(q.column(i).name.toUpper(), q.value(i).toString());
    return r;
}

} // namespace

TOGLAV_Doc_fm::TOGLAV_Doc_fm(TNKDm& nk, TOGLAV_fm& list, qint64 copyOf, QWidget* parent)
    : TOGLAV_Doc_fm(nk, list, copyOf, parent, false) {}

TOGLAV_Doc_fm::TOGLAV_Doc_fm(TNKDm& nk, TOGLAV_fm& list, qint64 copyOf, QWidget* parent, bool correction)
    : Tfm(parent), m_nk(nk), m_correction(correction), m_entryDm(std::make_unique<TOGLAV_dm>(nk)),
      m_lines(std::make_unique<TDOKUM_dm>(nk)) {
    setObjectName(u"OGLAV_Doc_fm"_s);
    setModal(true);
    fb::DataSet& q = entry();
    // The window's own entry, found by its key.
    q.selectSql = u"select * from OGLAV_REF(:NMR_)"_s;
    TOGLAV_dm::SetParams(q, u"fr"_s);
    openEntry(list, copyOf);
    m_metka = q.value(u"METKA"_s).toString();
    m_links = new DataLinks(this);
    m_links->setDataSet(&q);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    buildHeader();
    buildGrid();
    m_lines->setAdvance(m_metka == u"a"_s);
    // A copy is stored at once, its lines with it, when it has its number.
    if (m_copyFrom && m_numberProblem.isEmpty())
        StoreEntry();
    m_lines->Open(m_nmr);
    // Totals of an entry stored with other amounts than its lines are put right (and stored on leaving).
    Recount(false);
    relayout();
    resize(core::PxSize(900, 600));
}

TOGLAV_Doc_fm::~TOGLAV_Doc_fm() {
    // The grid and the editors watch the data sets: they go first.
    g->setDataSet(nullptr);
    m_links->setDataSet(nullptr);
}

fb::DataSet& TOGLAV_Doc_fm::entry() const {
    return m_entryDm->qOGLAV();
}

bool TOGLAV_Doc_fm::Run(TOGLAV_fm& list, qint64 copyOf) {
    return RunWindow(list,
                     [&] { return std::make_unique<TOGLAV_Doc_fm>(list.dm().nk(), list, copyOf, &list); });
}

bool TOGLAV_Doc_fm::RunWindow(TOGLAV_fm& list, const std::function<std::unique_ptr<TOGLAV_Doc_fm>()>& make) {
    std::unique_ptr<TOGLAV_Doc_fm> w;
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

void TOGLAV_Doc_fm::openEntry(TOGLAV_fm& list, qint64 copyOf) {
    fb::DataSet& q = entry();
    if (copyOf) {
        initCopy(copyOf);
        return;
    }
    fb::DataSet& row = list.dm().qOGLAV();
    m_nmr = row.value(u"NMR"_s).toInt();
    q.setParam(u"NMR_"_s, fb::Value(m_nmr));
    if (row.state() != fb::DataSet::Insert) {
        q.open();
        if (q.isEmpty())
            throw fb::Error(m_correction ? u"Корректировочный счет-фактура не найден: его удалили"_s
                                         : u"Счет-фактура не найден: его удалили"_s);
        return;
    }
    // A new entry: the list's row moves here, and the list forgets it.
    QList<std::pair<QString, fb::Value>> values;
    for (const QString& c : oglav::WrittenColumns())
        values.append({c, row.value(c)});
    row.cancel();
    q.open();
    q.insert();
    core::ClearFields(q);
    for (const auto& [c, v] : values)
        if (!v.isNull())
            q.setValue(c, v);
    q.setValue(u"NMR"_s, m_nmr);
    q.setValue(u"NDL"_s, fb::Value());
    q.setValue(u"OPER"_s, m_correction ? u"Rk"_s : u"Rf"_s);
    m_madeHere = true;
    initNew();
}

void TOGLAV_Doc_fm::initNew() {
    fb::DataSet& q = entry();
    q.setValue(u"L_NDS"_s, organizationRecord(m_nk).value(u"L_NDS"_s).trimmed());
    const QDate today = core::workDate();
    q.setValue(u"DAT_F"_s, today);
    q.setValue(u"DAT_G"_s, today);
    if (q.value(u"VIDAN"_s).toString().isEmpty())
        q.setValue(u"VIDAN"_s, u"1"_s);
    QString number;
    try {
        number = oglav::NextInvoiceNumber(m_nk.db(), today);
    } catch (const std::exception& e) {
        m_nk.LogException(QString::fromUtf8(e.what()));
    }
    if (number.trimmed().isEmpty())
        m_numberProblem = u"Следующий номер счета-фактуры получить не удалось: введите номер"_s;
    q.setValue(u"DOK_F"_s, number);
}

void TOGLAV_Doc_fm::initCopy(qint64 copyOf) {
    invoice::Values source;
    {
        fb::Statement st(m_nk.trRead(), u"select * from OGLAV_REF(:NMR)"_s);
        st.set(u"NMR"_s, copyOf);
        st.open();
        if (!st.fetch())
            throw fb::Error(m_correction
                                ? u"Копируемый корректировочный счет-фактура не найден: его удалили"_s
                                : u"Копируемый счет-фактура не найден: его удалили"_s);
        for (const QString& c : oglav::WrittenColumns())
            source.insert(c, st.value(c));
    }
    fb::DataSet& q = entry();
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
    m_copyFrom = copyOf;
    m_madeHere = true;
    if (number.trimmed().isEmpty()) {
        // The copy waits for its number; its lines are copied with the entry when it is stored.
        m_numberProblem = u"Следующий номер счета-фактуры получить не удалось: введите номер"_s;
    }
}

const QList<invoice::MenuItem>& TOGLAV_Doc_fm::printMenu() const {
    return m_correction ? correction::PrintMenu() : invoice::PrintMenu();
}

QDate TOGLAV_Doc_fm::RateDate() const {
    const fb::DataSet& q = entry();
    const QDate own = q.value(u"DAT_F"_s).toDate();
    return m_correction ? correction::RateDate(q.value(u"DAT_I"_s).toDate(), own) : own;
}

void TOGLAV_Doc_fm::relayout() {
    const fb::DataSet& q = entry();
    const QString lNds = q.value(u"L_NDS"_s).toString();
    setWindowTitle(m_correction ? correction::Caption(lNds) : invoice::Caption(lNds));
    eKLIEN->Caption()->setText(q.value(u"NAGEN"_s).toString().trimmed() == u"n"_s ? u"[НалогАгент]"_s
                                                                                  : u"Покупатель"_s);
    const bool hasLines = m_lines->qDOKUM().isOpen() && !m_lines->qDOKUM().isEmpty();
    const bool advance = q.value(u"METKA"_s).toString() == u"a"_s;
    // The payment kind decides the lines' columns: it changes only while there are none.
    cMETKA->setEnabled(!hasLines);
    if (cSOTPR)
        cSOTPR->setEnabled(!advance);
    if (eDOK_AV)
        eDOK_AV->setEnabled(!advance);
}

void TOGLAV_Doc_fm::paymentKindChanged() {
    fb::DataSet& q = entry();
    const QString metka = q.value(u"METKA"_s).toString();
    if (metka == m_metka)
        return;
    const QString sotpr =
        invoice::SotprAfterPaymentKind(m_metka, metka, q.value(u"SOTPR"_s).toString(), m_rememberedSotpr);
    q.setValue(u"SOTPR"_s, sotpr);
    m_metka = metka;
    m_lines->setAdvance(metka == u"a"_s);
    relayout();
}

bool TOGLAV_Doc_fm::ChooseKlien() {
    fb::DataSet& q = entry();
    auto k = SelectKlien(m_nk, this, q.value(u"KLIEN"_s).toString(), fb::Value(u"+"_s));
    if (!k)
        return false;
    invoice::TextRecord klien;
    for (const QString& c : k->columns())
        klien.insert(c, (*k)[c].toString());
    const invoice::Header h{q.value(u"L_NDS"_s).toString(), q.value(u"NAGEN"_s).toString(),
                            q.value(u"METKA"_s).toString(), !m_lines->qDOKUM().isEmpty()};
    const invoice::BuyerChoice choice = m_correction
                                            ? correction::ChooseBuyer(h, klien)
                                            : invoice::ChooseBuyer(h, klien, organizationRecord(m_nk));
    if (choice.refused) {
        ShowErrorDialog(u"Запрет"_s,
                        m_correction
                            ? u"Корректировочный счет-фактура без НДС уже имеет строки: налоговый "
                              u"агент не меняется"_s
                            : u"Счет-фактура без НДС уже имеет строки: налоговый агент не меняется"_s);
        return false;
    }
    for (const auto& [c, v] : choice.columns)
        q.setValue(c, v);
    relayout();
    return true;
}

bool TOGLAV_Doc_fm::StoreEntry() {
    fb::DataSet& q = entry();
    if (q.state() != fb::DataSet::Edit && q.state() != fb::DataSet::Insert)
        return true;
    if (const auto problem = invoice::CheckBeforeStore(q.value(u"DOK_F"_s).toString(),
                                                       q.value(u"DAT_F"_s).toDate(), m_correction)) {
        ShowCancel(this, QString(), problem->message, QString());
        focusField(problem->field);
        return false;
    }
    try {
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

void TOGLAV_Doc_fm::Recount(bool store) {
    fb::DataSet& q = entry();
    // An invoice's lines go to its sales side; a correction's increases to the sales side, its decreases to
    // the purchase side.
    const auto columns = m_correction
                             ? dokum::CorrectionColumns(dokum::CorrectionTotalsOf(m_lines->correctionLines()))
                             : dokum::TotalColumns(dokum::Totals(m_lines->amounts()));
    for (const auto& [column, amount] : columns)
        if (moneyOf(q.value(column)) != amount)
            q.setValue(column, fb::Scaled{amount.kopecks(), 2});
    if (store)
        StoreEntry();
}

bool TOGLAV_Doc_fm::lineCard(bool isNew) {
    fb::DataSet& d = m_lines->qDOKUM();
    const fb::DataSet& q = entry();
    const TOGLAV_Doc_bk::Context context{q.value(u"L_NDS"_s).toString(), q.value(u"NAGEN"_s).toString(),
                                         q.value(u"METKA"_s).toString(), RateDate(), isNew};
    bool saved = false;
    {
        std::unique_ptr<TOGLAV_Doc_bk> card = m_correction
                                                  ? std::make_unique<TOGLAV_Kor_bk>(m_nk, d, context, this)
                                                  : std::make_unique<TOGLAV_Doc_bk>(m_nk, d, context, this);
        PositionAt(card.get(), 1, g);
        saved = card->exec() == QDialog::Accepted;
    }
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

void TOGLAV_Doc_fm::NewLine() {
    if (!StoreEntry())
        return;
    const fb::DataSet& q = entry();
    fb::DataSet& d = m_lines->qDOKUM();
    d.insert();
    core::ClearFields(d);
    d.setValue(u"NMR"_s, m_nmr);
    d.setValue(u"NTV"_s, m_nk.NewNMR());
    d.setValue(u"NDS"_s, dokum::DefaultRate(q.value(u"L_NDS"_s).toString(), q.value(u"NAGEN"_s).toString(),
                                            q.value(u"METKA"_s).toString(), RateDate()));
    d.setValue(u"AVT"_s, u"a"_s);
    lineCard(true);
}

void TOGLAV_Doc_fm::OpenLine() {
    if (m_lines->qDOKUM().isEmpty())
        return;
    g->clearRowSelection();
    lineCard(false);
}

void TOGLAV_Doc_fm::DeleteLines() {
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
    d.refresh();
    Recount(true);
    relayout();
}

void TOGLAV_Doc_fm::Print() {
    core::DropDownButton(QPoint(0, 0), tbPrn);
}

void TOGLAV_Doc_fm::RunPrintItem(const invoice::MenuItem& item) {
    // The form prints what is stored: the entry goes first.
    if (!StoreEntry())
        return;
    ShowInvoicePrint(this, item.templateName, m_nk, m_nmr);
    // The menu comes back with the same item, so that another form is one key away.
    core::ReopenMenuAt(this, pmPrint, item.templateName, [this] { Print(); });
}

void TOGLAV_Doc_fm::EditConsignor() {
    TOGLAV_Doc_bk_Gruzo card(entry(), TOGLAV_Doc_bk_Gruzo::Consignor, this);
    PositionAt(&card, 1, this);
    card.exec();
}

void TOGLAV_Doc_fm::EditConsignee() {
    TOGLAV_Doc_bk_Gruzo card(entry(), TOGLAV_Doc_bk_Gruzo::Consignee, this);
    PositionAt(&card, 1, this);
    card.exec();
}

void TOGLAV_Doc_fm::EditPayments() {
    TOGLAV_Doc_bk_DokuP card(entry(), this);
    PositionAt(&card, 1, this);
    card.exec();
}

void TOGLAV_Doc_fm::EditBasis() {
    TOGLAV_Doc_bk_Osnov card(entry(), this);
    PositionAt(&card, 1, this);
    card.exec();
}

void TOGLAV_Doc_fm::focusField(const QString& field) {
    if (QWidget* e = m_links->editorOf(field))
        e->setFocus();
}

void TOGLAV_Doc_fm::esc() {
    if (g->hasFocus())
        close();
    else
        g->setFocus();
}

bool TOGLAV_Doc_fm::finish() {
    if (m_finished)
        return true;
    fb::DataSet& q = entry();
    const int lineCount = m_lines->qDOKUM().isOpen() ? m_lines->qDOKUM().rowCount() : 0;
    try {
        switch (invoice::WhenClosing(lineCount, m_madeHere)) {
        case invoice::Closing::Delete:
            // An invoice made here and left without lines is not kept.
            if (q.state() == fb::DataSet::Insert) {
                q.cancel();
            } else {
                q.cancel();
                if (!q.isEmpty())
                    q.deleteRow();
            }
            m_stored = false;
            break;
        case invoice::Closing::AskThenDelete:
            if (AskYesNo(1, this, QString(),
                         m_correction ? u"Удалить корректировочный счет-фактуру без строк"_s
                                      : u"Удалить счет-фактуру без строк"_s,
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

void TOGLAV_Doc_fm::reject() {
    if (finish())
        Tfm::reject();
}

void TOGLAV_Doc_fm::showEvent(QShowEvent* e) {
    Tfm::showEvent(e);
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
            // A new invoice asks for its buyer at once, then waits on the lines.
            if (askBuyerAtOnce && m_madeHere && !m_stored && entry().value(u"KLIEN"_s).toString().isEmpty())
                ChooseKlien();
            g->setFocus();
        },
        Qt::QueuedConnection);
}

bool TOGLAV_Doc_fm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == g && event->type() == QEvent::FocusIn) {
        // Lines always belong to a stored entry: the entry is stored as the lines get the keyboard.
        const auto s = entry().state();
        if (s == fb::DataSet::Insert || s == fb::DataSet::Edit)
            QMetaObject::invokeMethod(
                this, [this] { StoreEntry(); }, Qt::QueuedConnection);
    }
    return Tfm::eventFilter(watched, event);
}
