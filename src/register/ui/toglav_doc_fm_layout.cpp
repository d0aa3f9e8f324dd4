// The widgets of the invoice window: the header's editors in two columns, the lines grid, the key hints, the
// line actions of the grid and the print menu.
#include "toglav_doc_fm.h"

#include "toglav_bk_opera.h"

#include "core/nkdm.h"
#include "core/ui/datalinks.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkcomboboxEh.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/templatemenu.h"
#include "core/ui/uimetrics.h"
#include "refbooks/ui/tfmrefbook.h"
#include "register/correction_rules.h"
#include "register/dokum_dm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using core::TNKDateTimeEditEh;
using core::TNKEditEh;
using core::TNKNumberEditEh;

namespace {
// The row pitch: a 22-high editor plus a 4-pixel gap.
constexpr int rowH = 26;

// A header editor named after its column, at its place, with its caption before it.
template <class E>
E* placed(QWidget* header, const QString& field, const QString& caption, int x, int y, int w,
          int captionWidth) {
    // The editor is a child of header and is named "e" plus its column, so DOK_F becomes eDOK_F.
    // Its geometry is in design units with a fixed height of 22.
    auto* e = new E(header);
    e->setObjectName(u"e"_s + field);
    core::SetDesignGeometry(e, x, y, w, 22);
    e->Caption()->setText(caption);
    e->Caption()->setCaptionWidth(captionWidth);
    return e;
}
} // namespace

// Binds the editor to the entry's column field through m_links and passes lookup to BindTextEdit
// as the field's lookup.
TNKEditEh* TOGLAV_Doc_fm::addText(QWidget* header, const QString& field, const QString& caption, int x, int y,
                                  int w, int captionWidth, std::function<void()> lookup) {
    auto* e = placed<TNKEditEh>(header, field, caption, x, y, w, captionWidth);
    BindTextEdit(e, field, nullptr, std::move(lookup), QString(), true, m_links);
    return e;
}

// Date editors are always 100 wide.
TNKDateTimeEditEh* TOGLAV_Doc_fm::addDate(QWidget* header, const QString& field, const QString& caption,
                                          int x, int y, int captionWidth) {
    auto* e = placed<TNKDateTimeEditEh>(header, field, caption, x, y, 100, captionWidth);
    BindDateEdit(e, field, nullptr, true, m_links);
    return e;
}

TNKNumberEditEh* TOGLAV_Doc_fm::addTotal(QWidget* header, const QString& field, const QString& caption, int x,
                                         int y, int captionWidth) {
    // The format groups digits by three and shows two decimals, so 1234567.5 is displayed as "1
    // 234 567.50".
    auto* e = placed<TNKNumberEditEh>(header, field, caption, x, y, 130, captionWidth);
    e->setDisplayFormat(u"### ### ### ### ##0.00"_s);
    BindNumberEdit(e, field, nullptr, 2, 20, false, m_links);
    return e;
}

TNKNumberEditEh* TOGLAV_Doc_fm::addRevision(QWidget* header, const QString& field, const QString& caption,
                                            int x, int y, int captionWidth) {
    // A narrow 44-wide editor for the revision number.
    auto* e = placed<TNKNumberEditEh>(header, field, caption, x, y, 44, captionWidth);
    BindNumberEdit(e, field, nullptr, 0, 3, true, m_links);
    return e;
}

// The empty key stands for "Оплата" and "a" for "Аванс".
core::TNKComboBoxEh* TOGLAV_Doc_fm::addPaymentKind(QWidget* header, int x, int y) {
    auto* c = refbooks::AddCombo(this, header, m_links, u"METKA"_s, QString(),
                                 {u" Оплата   "_s, u" Аванс [а]"_s}, {QString(), u"a"_s}, x, y, 80, 0);
    // QComboBox::activated fires only on a user's choice, so setting METKA from code does not run
    // paymentKindChanged.
    connect(c, qOverload<int>(&QComboBox::activated), this, [this] { paymentKindChanged(); });
    return c;
}

TNKEditEh* TOGLAV_Doc_fm::addBuyer(QWidget* header, int x, int y, int captionWidth) {
    // The editor gets no caption width parameter of its own; it is always 280 wide.
    auto* e = placed<TNKEditEh>(header, u"KLIEN"_s, u"Покупатель"_s, x, y, 280, captionWidth);
    // The buyer is chosen from the list only, so that it is always a counterparty that exists.
    BindTextEdit(
        e, u"KLIEN"_s, nullptr, [this] { ChooseKlien(); }, QString(), false, m_links);
    // Strong focus lets Tab reach the buyer field so that its lookup can be opened, even though it
    // is not typed into.
    e->setFocusPolicy(Qt::StrongFocus);
    return e;
}

TNKEditEh* TOGLAV_Doc_fm::addOpera(QWidget* header, const QString& caption, int x, int y, int w,
                                   int captionWidth) {
    return addText(header, u"OPERA"_s, caption, x, y, w, captionWidth, [this] {
        // The operation editor starts from the entry's current OPERA. The column is written only
        // when the dialog is accepted, so Cancel leaves OPERA unchanged.
        TOGLAV_bk_Opera editor(m_nk, entry().value(u"OPERA"_s).toString(), this);
        if (editor.exec() == QDialog::Accepted)
            entry().setValue(u"OPERA"_s, editor.opera());
    });
}

core::TNKComboBoxEh* TOGLAV_Doc_fm::addVidan(QWidget* header, int x, int y, int captionWidth) {
    // Key "1" is the paper item and "2" the electronic one.
    return refbooks::AddCombo(this, header, m_links, u"VIDAN"_s, u"выставлен"_s,
                              {u" бумажн "_s, u" электр "_s}, {u"1"_s, u"2"_s}, x, y, 90, captionWidth);
}

void TOGLAV_Doc_fm::buildHeader() {
    auto* header = new QWidget(this);
    header->setObjectName(u"pHeader"_s);
    // layout() must already be a QVBoxLayout; the header is the first widget this adds to it.
    static_cast<QVBoxLayout*>(layout())->addWidget(header);
    // A correction window builds its own header and skips every field below.
    if (m_correction) {
        buildCorrectionHeader(header);
        return;
    }
    auto combo = [this, header](const QString& field, const QString& caption, const QStringList& items,
                                const QVariantList& keys, int x, int y, int w, int captionWidth) {
        return refbooks::AddCombo(this, header, m_links, field, caption, items, keys, x, y, w, captionWidth);
    };
    // A field showing what a card edits: Insert (or its button) opens the card.
    auto cardField = [this, header](const QString& field, const QString& caption, int x, int y, int w,
                                    int captionWidth, Handler open) {
        auto* e = placed<TNKEditEh>(header, field, caption, x, y, w, captionWidth);
        AddEditButton(e, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, open);
        placeEditor(e, false);
        e->setFocusPolicy(Qt::StrongFocus);
        return e;
    };
    // Two columns of editors with their captions before them, each with a date after it.
    constexpr int a = 160, aw = 150, ad = a + aw + 50, b = 620, bcap = 130, bd = b + 160;
    int y = 8;
    eDOK_F = addText(header, u"DOK_F"_s, u"Счет-фактура №"_s, a, y, aw, aw);
    eDAT_F = addDate(header, u"DAT_F"_s, u"от"_s, ad, y, 24);
    eDOK_FI = addRevision(header, u"DOK_FI"_s, u"Исправление №"_s, b, y, bcap);
    eDAT_FI = addDate(header, u"DAT_FI"_s, u"от"_s, bd, y, 24);
    y += rowH;
    eKLIEN = addBuyer(header, a, y, aw);
    cMETKA = addPaymentKind(header, b, y);
    cVIDAN = addVidan(header, b + 180, y, 80);
    y += rowH;
    eDOK_O = addText(header, u"DOK_O"_s, u"Оплата №"_s, a, y, aw, aw);
    eDAT_O = addDate(header, u"DAT_O"_s, u"от"_s, ad, y, 24);
    eDAT_G = addDate(header, u"DAT_G"_s, u"в Журнале от"_s, b, y, bcap);
    y += rowH;
    eOPERA = addOpera(header, u"Вид операции"_s, a, y, aw, aw);
    eDAT_R = addDate(header, u"DAT_R"_s, u"в Книге от"_s, b, y, bcap);
    y += rowH;
    cSOTPR = combo(u"SOTPR"_s, u"Грузоотправитель"_s, {u"     "_s, u"Он же"_s, u" --- "_s},
                   {QString(), u"o"_s, u"-"_s}, a, y, 70, aw);
    eGOTPR = addText(header, u"GOTPR"_s, QString(), a + 75, y, 205, 0, [this] { EditConsignor(); });
    eGPOLU = addText(header, u"GPOLU"_s, u"Грузополучатель"_s, b, y, 260, bcap, [this] { EditConsignee(); });
    y += rowH;
    eDOK_P = addText(header, u"DOK_P"_s, u"К п/р документу №"_s, a, y, aw, aw, [this] { EditPayments(); });
    eDAT_P = addDate(header, u"DAT_P"_s, u"от"_s, ad, y, 24);
    eOSNOV = cardField(u"OSNOV"_s, QString(), b, y, 160, 0, [this] { EditBasis(); });
    eOSNOV->setText(u" Основание,ТН"_s);
    y += rowH;
    eDOK_S = addText(header, u"DOK_S"_s, u"Счет №"_s, a, y, aw, aw);
    eDAT_S = addDate(header, u"DAT_S"_s, u"от"_s, ad, y, 24);
    eDOK_N = addText(header, u"DOK_N"_s, u"Накладная, акт №"_s, b, y, 110, bcap);
    eDAT_N = addDate(header, u"DAT_N"_s, u"от"_s, bd, y, 24);
    y += rowH;
    ePRM = addText(header, u"PRM"_s, u"Примечание"_s, a, y, 280, aw);
    eSUM_R = addTotal(header, u"SUM_R"_s, u"Всего с НДС"_s, b, y, bcap);
    y += rowH;
    eDOK_AV = addText(header, u"DOK_AV"_s, u"К СФ на аванс"_s, a, y, 280, aw);
    eDOK_AV->setToolTip(
        u"Счета-фактуры на аванс, в счет которых сделана отгрузка (строка 5б): номера и даты через \"; \""_s);
    eNAL_R = addTotal(header, u"NAL_R"_s, u"в т.ч. НДС"_s, b, y, bcap);
    // Nine rows end at y 216, so the minimum size is (620 + 280) × (216 + 26 + 4) = 900 × 246.
    header->setMinimumSize(core::PxSize(b + 280, y + rowH + 4));
}

void TOGLAV_Doc_fm::buildGrid() {
    // The tool bar row goes into the layout before the grid, with a stretch so the print button
    // stays at the left.
    auto* bar = new QWidget(this);
    bar->setObjectName(u"p1"_s);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(2, 2, 2, 2);
    auto* tools = new QToolBar(bar);
    tools->setObjectName(u"tb1"_s);
    h->addWidget(tools);
    h->addStretch();
    tbPrn = new QToolButton(tools);
    tbPrn->setObjectName(u"tbPrn"_s);
    // No focus keeps the print button out of the Tab order between the header and the grid.
    tbPrn->setFocusPolicy(Qt::NoFocus);
    tools->addWidget(tbPrn);
    static_cast<QVBoxLayout*>(layout())->addWidget(bar);

    g = new TNKGrid(this);
    g->setObjectName(u"g"_s);
    // Column captions use "|" to pair each value before ("до") and after ("после") the change.
    if (m_correction) {
        // Each amount before and after the change, side by side.
        g->AddGridColumn(0, u"TOVAR"_s, QString(), u"Товар,услуга"_s, 0, 0);
        g->AddGridColumn(0, u"EDIZM_G"_s, QString(), u"Ед"_s, 1, 32);
        g->AddGridColumn(0, u"KLV1_G"_s, QString(), u"Кол-во|до"_s, 2, 62);
        g->AddGridColumn(0, u"KLV2_G"_s, QString(), u"Кол-во|после"_s, 2, 62);
        g->AddGridColumn(0, u"NDS_G"_s, QString(), u"Ставка НДС"_s, 1, 80);
        g->AddGridColumn(1, u"CEN1_G"_s, QString(), u"Цена|до"_s, 2, 88);
        g->AddGridColumn(1, u"CEN2_G"_s, QString(), u"Цена|после"_s, 2, 88);
        g->AddGridColumn(2, u"SUM1_G"_s, QString(), u"Сумма с НДС|до"_s, 2, 88);
        g->AddGridColumn(2, u"SUM2_G"_s, QString(), u"Сумма с НДС|после"_s, 2, 88);
        g->AddGridColumn(3, u"NAL1_G"_s, QString(), u"Сумма НДС|до"_s, 2, 88);
        g->AddGridColumn(3, u"NAL2_G"_s, QString(), u"Сумма НДС|после"_s, 2, 88);
    } else {
        g->AddGridColumn(0, u"TOVAR"_s, QString(), u"Товар,услуга"_s, 0, 0);
        g->AddGridColumn(0, u"EDIZM_G"_s, QString(), u"Ед"_s, 1, 32);
        g->AddGridColumn(0, u"KLV1_G"_s, QString(), u"Кол-во"_s, 2, 62);
        g->AddGridColumn(0, u"CEN1_G"_s, QString(), u"Цена"_s, 2, 88);
        g->AddGridColumn(1, u"NDS_G"_s, QString(), u"Ставка НДС"_s, 1, 84);
        g->AddGridColumn(1, u"SUM1_G"_s, QString(), u"Сумма с НДС"_s, 2, 84);
        g->AddGridColumn(2, u"NAL1_G"_s, QString(), u"Сумма НДС"_s, 2, 84);
        g->AddGridColumn(2, u"LAND_G"_s, QString(), u"Страна"_s, 1, 84);
        g->AddGridColumn(3, u"GTD_G"_s, QString(), u"ГТД"_s, 0, 169);
    }
    // Multi-select lets several lines be chosen at once; Ctrl+A below selects every line.
    g->setMultiSelect(true);
    g->setDataSet(&m_lines->qDOKUM());
    g->installEventFilter(this);
    // A stretch factor of 1 gives the grid all the extra height of the window.
    static_cast<QVBoxLayout*>(layout())->addWidget(g, 1);

    auto* hints = new QWidget(this);
    hints->setObjectName(u"p2"_s);
    auto* hh = new QHBoxLayout(hints);
    hh->setContentsMargins(2, 0, 2, 0);
    using Hint = std::tuple<QString, QString, QString>;
    // In a correction the number hint moves to the header and comes before the print hint.
    const QList<Hint> hintTexts =
        m_correction
            ? QList<Hint>{{u"lEnt"_s, u" Bs"_s, u"Открыть"_s},
                          {u"lIns"_s, u"  Ins"_s, u"Создать"_s},
                          {u"lDel"_s, u" Del"_s, u"Удалить"_s},
                          {u"lNumber"_s, u"  ~b-шапка"_s, u"К шапке корректировочного счета-фактуры"_s},
                          {u"lPrn"_s, u"  ^p  "_s, u"Печать"_s}}
            : QList<Hint>{{u"lEnt"_s, u"  Ent:Bs"_s, u"Открыть"_s},
                          {u"lIns"_s, u"  Ins"_s, u"Создать"_s},
                          {u"lDel"_s, u"  Del"_s, u"Удалить"_s},
                          {u"lPrn"_s, u"  ^p  "_s, u"Печать"_s},
                          {u"lNumber"_s, u"  ~b-номер"_s, u"К номеру счета-фактуры"_s}};
    for (const auto& [name, text, tip] : hintTexts) {
        auto* l = new QLabel(text, hints);
        l->setObjectName(name);
        l->setToolTip(tip);
        hh->addWidget(l);
    }
    hh->addStretch();
    static_cast<QVBoxLayout*>(layout())->addWidget(hints);

    // The line actions belong to the grid: in the header the same keys open lookups and clear fields.
    auto gridAction = [this](const QKeySequence& key, const QString& caption, std::function<void()> run) {
        auto* a = new QAction(caption, g);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, this, std::move(run));
        g->addAction(a);
        return a;
    };
    aIns = gridAction(QKeySequence(Qt::Key_Insert), u"Создать"_s, [this] { NewLine(); });
    aOpe = gridAction(QKeySequence(Qt::Key_Backspace), u"Открыть"_s, [this] { OpenLine(); });
    // setShortcuts replaces the single Backspace shortcut set by gridAction, so Open answers to
    // Backspace, Return and Enter.
    aOpe->setShortcuts(
        {QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    aDel = gridAction(QKeySequence(Qt::Key_Delete), u"Удалить"_s, [this] { DeleteLines(); });
    // Left and Right shift the grid's columns instead of moving between cells.
    aLeft = gridAction(QKeySequence(Qt::Key_Left), u"Сдвиг влево"_s, [this] { g->ShiftColumnsLeft(); });
    aRight = gridAction(QKeySequence(Qt::Key_Right), u"Сдвиг вправо"_s, [this] { g->ShiftColumnsRight(); });
    aAll = gridAction(QKeySequence(Qt::CTRL | Qt::Key_A), u"Выделить все"_s, [this] { g->selectAll(); });
    // Activating a row, as well as the Open keys, opens the line's card.
    connect(g, &TNKGrid::rowActivated, this, [this] { OpenLine(); });
    g->setContextMenuPolicy(Qt::ActionsContextMenu);

    // Print is a window shortcut, so Ctrl+P works from the header as well. Adding it to g also
    // puts it in the grid's context menu.
    aPrn = new QAction(u"Печать"_s, this);
    aPrn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    aPrn->setShortcutContext(Qt::WindowShortcut);
    connect(aPrn, &QAction::triggered, this, [this] { Print(); });
    addAction(aPrn);
    g->addAction(aPrn);
    aNumber = new QAction(this);
    aNumber->setShortcut(QKeySequence(Qt::ALT | Qt::Key_B));
    aNumber->setShortcutContext(Qt::WindowShortcut);
    // Alt+B dereferences eDOK_F, so whichever header was built must have set it.
    connect(aNumber, &QAction::triggered, this, [this] { eDOK_F->setFocus(); });
    addAction(aNumber);
    auto* aEsc = new QAction(this);
    aEsc->setShortcut(QKeySequence(Qt::Key_Escape));
    aEsc->setShortcutContext(Qt::WindowShortcut);
    // Escape is handled for the whole window through esc().
    connect(aEsc, &QAction::triggered, this, [this] { esc(); });
    addAction(aEsc);

    // The menu lists printMenu()'s items, and choosing one runs RunPrintItem with that item.
    pmPrint = core::TemplateMenu<invoice::MenuItem>(
        this, printMenu(), [this](const invoice::MenuItem& item) { RunPrintItem(item); });
    tbPrn->setDefaultAction(aPrn);
    tbPrn->setMenu(pmPrint);
    // With a delayed popup, a click on the button runs aPrn and holding it opens the print menu.
    tbPrn->setPopupMode(QToolButton::DelayedPopup);
}
