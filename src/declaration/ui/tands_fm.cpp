#include "tands_fm.h"

#include "ta19nds_bk.h"
#include "ta19nds_doc.h"
#include "ta19nds_v_oper_fm.h"
#include "tands_v_per_fm.h"

#include "core/appenv.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nkgrid.h"
#include "core/ui/toolicons.h"
#include "declaration/a19nds_codes.h"
#include "declaration/decl_form.h"
#include "declaration/ta19nds_dm.h"
#include "declaration/tands_dm.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The declaration row opened for a card is closed again however the card ends.
struct ClosingDeclaration {
    fb::DataSet& q;
    ~ClosingDeclaration() {
        try {
            if (q.state() == fb::DataSet::Edit || q.state() == fb::DataSet::Insert)
                q.cancel();
            q.close();
        } catch (...) {
            // Nothing to keep: the row was never posted.
        }
    }
};

// A key pressed on an open menu.
void press(QWidget* menu, Qt::Key key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &down);
    QCoreApplication::sendEvent(menu, &up);
}

} // namespace

TANDS_fm::TANDS_fm(TNKDm& nk, QWidget* parent)
    : TfmQ(parent, 0), m_a19(std::make_unique<TA19NDS_dm>(nk)), m_a15(std::make_unique<TA15NDS_dm>(nk)) {
    setObjectName(u"ANDS_fm"_s);
    setWindowTitle(u"Декларация"_s);
    // Page 0 always shows; of the others one at a time, page 1 first (there is no page 2).
    g->AddGridColumn(0, u"DAT_G"_s, QString(), u"Дата"_s, 1, 74);
    g->AddGridColumn(0, u"PER_G"_s, QString(), u"Период"_s, 0, 104);
    g->AddGridColumn(0, u"STR"_s, u"check"_s, QString(), 1, 16);
    g->AddGridColumn(1, u"F1NDS_G"_s, QString(), u"Файл"_s, 0, 74);
    g->AddGridColumn(1, u"PRM"_s, QString(), u"Примечание"_s, 0, 0);
    const QList<std::tuple<int, QString, QString, QString>> files = {
        {3, u"F1NDS_G"_s, u"F3NDS_G"_s, u"Декларация: Раздел [1-7]"_s},
        {4, u"F1080_G"_s, u"F3080_G"_s, u"Сведения из книги покупок"_s},
        {5, u"F1081_G"_s, u"F3081_G"_s, u"Сведения из дополнительных листов книги покупок"_s},
        {6, u"F1090_G"_s, u"F3090_G"_s, u"Сведения из книги продаж"_s},
        {7, u"F1091_G"_s, u"F3091_G"_s, u"Сведения из дополнительных листов книги продаж"_s},
        {8, u"F1100_G"_s, u"F3100_G"_s, u"Сведения из журнала учета выставленных СФ"_s},
        {9, u"F1110_G"_s, u"F3110_G"_s, u"Сведения из журнала учета полученных СФ"_s},
        {10, u"F1120_G"_s, u"F3120_G"_s, u"Сведения из журнала учета выставленных СФ [п.5 ст. 173 НК РФ]"_s},
    };
    for (const auto& [page, prefix, name, title] : files) {
        g->AddGridColumn(page, prefix, QString(), u"Файл"_s, 0, 74);
        g->AddGridColumn(page, name, QString(), title, 0, 0);
    }

    tbSpr = AddToolButton(tb1, u"tbSpr"_s);
    tbSpr->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbLeft = AddToolButton(tb2, u"tbLeft"_s);
    tbRight = AddToolButton(tb2, u"tbRight"_s);

    Start(std::make_unique<TANDS_dm>(nk), QString(), fb::Value());
    // Enter opens the declaration, as Backspace does.
    core::UnlockAction(aEnt, lEnt);

    // The reference books: the operation codes of the five groups.
    pmSpr = new QMenu(this);
    pmSpr->setObjectName(u"pmSpr"_s);
    pmOper = pmSpr->addMenu(u"Операции"_s);
    pmOper->setObjectName(u"pmOper"_s);
    // The declarations of 2015 to 2018 choose their codes from a table of their own.
    pmOper15 = pmSpr->addMenu(u"Операции 2015 - 2018"_s);
    pmOper15->setObjectName(u"pmOper15"_s);
    for (QMenu* menu : {pmOper, pmOper15})
        for (const decl::CodeName& group : decl::OperationGroups()) {
            QAction* a = menu->addAction(group.name);
            a->setData(group.code);
            // After the menu has closed: the code window is a modal window of its own.
            connect(a, &QAction::triggered, this, [this, code = group.code, earlier = menu == pmOper15] {
                QTimer::singleShot(0, this, [this, code, earlier] { BrowseOperations(code, earlier); });
            });
        }
    aSpr = new QAction(this);
    core::BindAction(
        pmGrid, QKeySequence(Qt::ALT | Qt::Key_S), aSpr, u"Справочники"_s, tbSpr, [this] { References(); },
        this);
    tbSpr->setMenu(pmSpr);
    core::BindAction(pmGrid, QKeySequence(Qt::Key_Left), aLeft, u"Сдвиг влево"_s, tbLeft, nullptr, this);
    core::BindAction(pmGrid, QKeySequence(Qt::Key_Right), aRight, u"Сдвиг вправо"_s, tbRight, nullptr, this);
    aLeft->setIcon(core::MakeToolIcon(core::ToolIcon::Left));
    aRight->setIcon(core::MakeToolIcon(core::ToolIcon::Right));

    lEnt->setText(u"  Ent"_s);
    lIns->setText(u"  Ins"_s);
    lBs->setText(u"  Bs"_s);
    lDel->setText(u"  Del"_s);
    lSpr = new QLabel(u"   ~s-справочники"_s, p2);
    lSpr->setObjectName(u"lSpr"_s);
    auto* h = static_cast<QHBoxLayout*>(p2->layout());
    h->insertWidget(h->indexOf(lDel) + 1, lSpr);
    DescribeAction(aEnt, lEnt);
    DescribeAction(aSpr, lSpr);
    DescribeAction(aLeft, nullptr);
    DescribeAction(aRight, nullptr);

    if (!ds().isEmpty())
        ds().setPosition(ds().rowCount() - 1);
}

TANDS_fm::~TANDS_fm() {
    // A window left over from an action goes before the data modules it may still watch: the declaration's
    // first, the list's own (freed by the base after its grid) last.
    for (QDialog* d : findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        if (!d->isVisible())
            delete d;
    m_a15.reset();
    m_a19.reset();
}

TA19NDS_dm& TANDS_fm::moduleOfYear(const QString& god) const {
    const decl::FormDescription* form = decl::DescriptionOfYear(god);
    return form && form->form == decl::Form::A15 ? *m_a15 : *m_a19;
}

TANDS_dm& TANDS_fm::dm() const {
    return static_cast<TANDS_dm&>(*TfmQ::dm());
}

void TANDS_fm::References() {
    core::DropDownButton(QPoint(0, 0), tbSpr);
}

void TANDS_fm::BrowseOperations(const QString& group, bool earlier) {
    runCardAction(
        [this, group, earlier] { TA19NDS_V_OPER_fm::Browse(earlier ? *m_a15 : *m_a19, this, group); });
    // The menu comes back with its groups open at the same one, so that the next group is one key away: once
    // it is up, Down to "Операции", Right into its groups, Down to this one.
    QTimer::singleShot(0, this, [this, group, earlier] {
        if (!isVisible())
            return;
        QTimer::singleShot(0, pmSpr, [this, group, earlier] {
            press(pmSpr, Qt::Key_Down);
            if (earlier)
                press(pmSpr, Qt::Key_Down);
            press(pmSpr, Qt::Key_Right);
            for (int i = 1; i < group.toInt(); ++i)
                press(earlier ? pmOper15 : pmOper, Qt::Key_Down);
        });
        References();
    });
}

bool TANDS_fm::openTitleCard(TA19NDS_dm& module) {
    TA19NDS_bk card(module, this);
    card.adjustSize();
    PositionAt(&card, 1, g);
    return card.exec() == QDialog::Accepted;
}

void TANDS_fm::Ent() {
    if (ds().isEmpty())
        return;
    runCardAction([this] {
        if (const auto refusal = decl::YearRefusal(ds().value(u"GOD"_s).toString())) {
            ShowCancel(g, u"= Запрет ="_s, *refusal, QString());
            return;
        }
        TA19NDS_dm& module = moduleOfYear(ds().value(u"GOD"_s).toString());
        const ClosingDeclaration closing{module.qA19NDS()};
        TA19NDS_doc window(module, dm(), this);
        window.exec();
    });
}

void TANDS_fm::Ope() {
    if (ds().isEmpty())
        return;
    runCardAction([this] {
        if (const auto refusal = decl::YearRefusal(ds().value(u"GOD"_s).toString())) {
            ShowCancel(g, u"= Запрет ="_s, *refusal, QString());
            return;
        }
        TA19NDS_dm& module = moduleOfYear(ds().value(u"GOD"_s).toString());
        module.OpenDeclaration(ds().value(u"NMR"_s).toInt());
        const ClosingDeclaration closing{module.qA19NDS()};
        if (!module.qA19NDS().isEmpty())
            openTitleCard(module);
    });
}

void TANDS_fm::Ins() {
    qint64 created = 0;
    runCardAction([this, &created] {
        const std::unique_ptr<TANDS_V_PER> period = TANDS_V_PER_fm::Choose(this);
        if (!period)
            return;
        TA19NDS_dm& module = moduleOfYear(period->year);
        const ClosingDeclaration closing{module.qA19NDS()};
        module.InsertNew(period->year, period->PER, core::workDate());
        const qint64 nmr = module.qA19NDS().value(u"NMR"_s).toInt();
        if (openTitleCard(module))
            created = nmr;
    });
    // The list stands on the new declaration; after a cancelled card it stays where it was.
    if (created != 0)
        ds().locate(u"NMR"_s, created);
}

void TANDS_fm::Del() {
    if (ds().isEmpty())
        return;
    runCardAction([this] {
        if (const auto refusal = dm().DeleteRefusal()) {
            ShowCancel(g, u"= Запрет ="_s, *refusal, QString());
            return;
        }
        if (!AskYesNo(1, g, QString(), u"Удалить"_s, QString(), 1))
            return;
        try {
            ds().deleteRow();
        } catch (const fb::Error& e) {
            ShowErrorDialog(u"Запрет"_s, decl::RefusalMessage(e).value_or(QString()));
        }
    });
}
