/*
 * Counterparty card on two pages. The constructor lays out the editors row by row and records each
 * one by column in m_edits. It wires three reactions: the kind changes the name caption, the
 * tax-agent box changes the SOTPR choices, and a short name fills an empty full name. Save repeats
 * the last two adjustments and runs the module's Check. On a problem it shows the page holding the
 * faulty editor before reporting it.
 */
#include "s_klien_bk.h"

#include "namecode_bk.h"
#include "tfmrefbook.h"
#include "v_opera_fm.h"

#include "core/nkfuncs.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkcheckboxEh.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/uimetrics.h"
#include "refbooks/s_klien_dm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace core;

namespace {
constexpr int left = 160;
constexpr int rowH = 26;

QString digits(int n) {
    return DupeVar(u"9"_s, n);
}
} // namespace

TS_KLIEN_bk::TS_KLIEN_bk(TNKDm& nk, TS_KLIEN_dm& dm, QWidget* parent)
    : Tbk(&dm.q(), fSave, parent), m_nk(nk), m_dm(dm) {
    setObjectName(u"S_KLIEN_bk"_s);
    setWindowTitle(u" Карточка клиента"_s);
    pc = AddPages({u"Реквизиты"_s, u"Грузополучатель"_s}, QSize(640, 14 * rowH + 20));
    QWidget* p1 = pc->widget(0);
    QWidget* p2 = pc->widget(1);

    // Each line of the first page is rowH below the one before, starting at 8. Controls on one
    // line share y, as FML, IML and OTL do at offsets 155 and 310.
    int y = 8;
    cLIC = refbooks::AddKindCombo(this, p1, source(), left, y);
    y += rowH;
    edit(p1, u"KLIEN"_s, u"Клиент"_s, left, y, 200);
    y += rowH;
    edit(p1, u"NAMEP"_s, u"Наименование"_s, left, y, 460);
    y += rowH;
    edit(p1, u"FML"_s, u"Инд.предприн. [ФИО]"_s, left, y, 150);
    edit(p1, u"IML"_s, QString(), left + 155, y, 150);
    edit(p1, u"OTL"_s, QString(), left + 310, y, 150);
    y += rowH;
    edit(p1, u"ADRES"_s, u"Адрес"_s, left, y, 460);
    y += rowH;
    // INN has room for 12 digits, the length for an individual entrepreneur, and a legal entity's
    // 10 fit inside it.
    edit(p1, u"INN"_s, u"ИНН/КПП"_s, left, y, 120, digits(12));
    // Room between the two for the "/" with its switch.
    edit(p1, u"KPP"_s, u"/"_s, left + 150, y, 90, refbooks::KppMask, 28);
    y += rowH;
    edit(p1, u"OKPO"_s, u"ОКПО"_s, left, y, 110, digits(11));
    y += rowH;
    edit(p1, u"R_SCH"_s, u"Расч.счет"_s, left, y, 200, digits(20));
    y += rowH;
    edit(p1, u"BANKS"_s, u"Банк"_s, left, y, 460);
    y += rowH;
    edit(p1, u"BIK"_s, u"БИК"_s, left, y, 90, digits(9));
    edit(p1, u"K_SCH"_s, u"Корр.счет"_s, left + 210, y, 200, digits(20), 80);
    y += rowH;
    cNAGEN = new TNKCheckBoxEh(p1);
    cNAGEN->setObjectName(u"cNAGEN"_s);
    cNAGEN->setText(u"[НалогАгент]"_s);
    core::SetDesignGeometry(cNAGEN, left, y, 200, 22);
    // A ticked box stores "n", which SwitchAgent, Save and the list's NAGEN_G read as a tax agent.
    BindCheckBox(cNAGEN, u"NAGEN"_s, u" "_s, u"n"_s, false, true, source());
    y += rowH;
    auto* hIn = new QLabel(u"СФ полученный"_s, p1);
    core::SetDesignGeometry(hIn, 10, y, 140, 22);
    cL_NDS = refbooks::AddVatStatusCombo(this, p1, source(), QString(), left, y);
    y += rowH;
    auto* hOut = new QLabel(u"СФ выданный"_s, p1);
    core::SetDesignGeometry(hOut, 10, y, 140, 22);
    cVIDAN = new TNKComboBoxEh(p1);
    cVIDAN->setObjectName(u"cVIDAN"_s);
    // VIDAN keeps "1" for paper and "2" for electronic.
    cVIDAN->setKeyItems({u" бумажн "_s, u" электр "_s}, {u"1"_s, u"2"_s});
    core::SetDesignGeometry(cVIDAN, left + 60, y, 100, 22);
    cVIDAN->Caption()->setText(u"Журнал"_s);
    cVIDAN->Caption()->setCaptionWidth(58);
    BindComboBox(cVIDAN, u"VIDAN"_s, true, source());
    auto* eOPERA = new TNKEditEh(p1);
    eOPERA->setObjectName(u"eOPERA"_s);
    core::SetDesignGeometry(eOPERA, left + 260, y, 90, 22);
    eOPERA->Caption()->setText(u"операция"_s);
    eOPERA->Caption()->setCaptionWidth(80);
    // The editor's lookup callback opens the operation chooser. OPERA is added to m_edits by hand
    // because this editor is not made through edit().
    BindTextEdit(
        eOPERA, u"OPERA"_s, nullptr, [this] { LookupOpera(); }, QString(), true, source());
    refbooks::FreeLength(eOPERA);
    m_edits.insert(u"OPERA"_s, eOPERA);
    y += rowH;
    lSTS = new QLabel(p1);
    lSTS->setObjectName(u"lSTS"_s);
    core::SetDesignGeometry(lSTS, left, y, 200, 22);

    // The second page starts again at the top.
    y = 8;
    cSOTPR = new TNKComboBoxEh(p2);
    cSOTPR->setObjectName(u"cSOTPR"_s);
    core::SetDesignGeometry(cSOTPR, left, y, 120, 22);
    cSOTPR->Caption()->setText(u"[СФ]"_s);
    BindComboBox(cSOTPR, u"SOTPR"_s, true, source());
    y += rowH;
    edit(p2, u"GPOLU"_s, u"Наименование и адрес"_s, left, y, 460);
    y += rowH;
    edit(p2, u"GOKPO"_s, u"ОКПО"_s, left, y, 110, digits(11));
    y += rowH;
    edit(p2, u"GRSCH"_s, u"Расч.счет"_s, left, y, 200, digits(20));
    y += rowH;
    edit(p2, u"GBANK"_s, u"Банк"_s, left, y, 460);
    y += rowH;
    edit(p2, u"GBIK"_s, u"БИК"_s, left, y, 90, digits(9));
    y += rowH;
    edit(p2, u"GKSCH"_s, u"Корр.счет"_s, left, y, 200, digits(20));

    connect(cLIC, qOverload<int>(&QComboBox::activated), this, [this] { SwitchKind(); });
    connect(cNAGEN, &QCheckBox::clicked, this, [this] {
        // The box no longer ticked: "Он же" is not offered, and the row does not keep it unseen.
        if (dataSet()->value(u"NAGEN"_s).toString() != u"n"_s &&
            dataSet()->value(u"SOTPR"_s).toString() == u"o"_s)
            dataSet()->setValue(u"SOTPR"_s, QString(u""_s));
        // SOTPR is cleared before SwitchAgent rebinds the combo, so the rebinding reads the
        // cleared value.
        SwitchAgent();
    });
    connect(editor(u"KLIEN"_s), &QLineEdit::editingFinished, this, [this] {
        // Only an empty full name is filled, so a full name typed earlier is never overwritten.
        if (dataSet()->value(u"NAMEP"_s).toString().isEmpty() &&
            !dataSet()->value(u"KLIEN"_s).toString().isEmpty())
            dataSet()->setValue(u"NAMEP"_s, dataSet()->value(u"KLIEN"_s));
    });
    pc->installEventFilter(this);
    uniqueTable = u"S_KLIEN"_s;
    keyEditor = editor(u"KLIEN"_s);
    // Both switches run once so that the SOTPR choices and the name caption match the row the card
    // opens on.
    SwitchAgent();
    SwitchKind();
    adjustSize();
}

TNKEditEh* TS_KLIEN_bk::edit(QWidget* page, const QString& column, const QString& caption, int x, int y,
                             int w, const QString& mask, int captionWidth) {
    TNKEditEh* e = refbooks::AddEdit(this, page, source(), column, caption, x, y, w, mask, captionWidth);
    m_edits.insert(column, e);
    return e;
}

void TS_KLIEN_bk::SwitchAgent() {
    const bool agent = dataSet()->value(u"NAGEN"_s).toString() == u"n"_s;
    // The combo is unbound while its items are replaced and bound again afterwards, so it shows
    // SOTPR against the new list. A tax agent gets the extra "Он же" with key "o".
    source()->unbind(cSOTPR);
    if (agent)
        cSOTPR->setKeyItems({u"     "_s, u"Он же"_s, u" --- "_s}, {QString(u""_s), u"o"_s, u"-"_s});
    else
        cSOTPR->setKeyItems({u"     "_s, u" --- "_s}, {QString(u""_s), u"-"_s});
    source()->bind(cSOTPR, u"SOTPR"_s);
}

void TS_KLIEN_bk::SwitchKind() {
    const bool ip = dataSet()->value(u"LIC"_s).toString() == u"ip"_s;
    // Only "ip" gets the entrepreneur caption; every other kind, "ul" included, gets the physical
    // person caption.
    editor(u"FML"_s)->Caption()->setText(ip ? u"Инд.предприн. [ФИО]"_s : u"Физическое лицо [ФИО]"_s);
}

void TS_KLIEN_bk::LookupOpera() {
    // The chooser is positioned on the first two characters, the first code of a list such as
    // "01;02". A choice replaces the whole field with that one code.
    const QString code = editor(u"OPERA"_s)->text().left(2);
    if (auto op = SelectOpera(m_nk, this, fb::Value(QString(u""_s)),
                              code.isEmpty() ? fb::Value() : fb::Value(code)))
        dataSet()->setValue(u"OPERA"_s, (*op)[u"OPERA"_s]);
}

void TS_KLIEN_bk::showEvent(QShowEvent* e) {
    Tbk::showEvent(e);
    // The status label is refreshed from the row's STS each time the card is shown.
    lSTS->setText(TS_KLIEN_dm::StatusText(dataSet()->value(u"STS"_s).toString()));
    SwitchKind();
    pc->setCurrentIndex(0);
    editor(u"KLIEN"_s)->setFocus();
}

bool TS_KLIEN_bk::eventFilter(QObject* watched, QEvent* event) {
    // While the page control itself has the focus, Enter and Down go on to the next control, Up back.
    if (watched == pc && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down || k == Qt::Key_Up) {
            // Up moves back and the other three keys move forward. Returning true keeps the key
            // from reaching the page control.
            focusNextPrevChild(k != Qt::Key_Up);
            return true;
        }
    }
    return Tbk::eventFilter(watched, event);
}

void TS_KLIEN_bk::Save() {
    fb::DataSet* d = dataSet();
    // A short name saved straight away gives the full name too, as leaving its editor would.
    if (d->value(u"NAMEP"_s).toString().isEmpty() && !d->value(u"KLIEN"_s).toString().isEmpty())
        d->setValue(u"NAMEP"_s, d->value(u"KLIEN"_s));
    // "Он же" is kept for a tax agent, who was offered it; any other counterparty cannot hold it.
    if (d->value(u"NAGEN"_s).toString() != u"n"_s && d->value(u"SOTPR"_s).toString() == u"o"_s)
        d->setValue(u"SOTPR"_s, QString(u""_s));
    // The page of the faulty editor is shown before ReportProblem puts the focus on it. A field
    // without an editor keeps the current page.
    if (refbooks::Check problem = m_dm.Check()) {
        if (QWidget* e = source()->editorOf(problem->field))
            pc->setCurrentWidget(e->parentWidget());
        refbooks::ReportProblem(this, *problem);
        return;
    }
    // A duplicate short name puts the focus back on it: its page must be shown.
    pc->setCurrentIndex(0);
    Tbk::Save();
}
