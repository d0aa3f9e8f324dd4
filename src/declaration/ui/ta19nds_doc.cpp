/*
 * Runs the window over one declaration's sections. The constructor opens the declaration and its
 * section list in the data module, and binds Enter, Alt+O, Alt+V and Ctrl+P. Section editors, the
 * export and the prints sit in registries filled at start-up, and each is looked up only when its
 * key is used. Each such action runs through Guarded, which turns the window's keys off while it
 * runs and then calls UpdateState, so the caption, the print menu, the export and the
 * form/dissolve wording follow the declaration's state.
 */
#include "ta19nds_doc.h"

#include "declaration/decl_form.h"
#include "declaration/ta19nds_dm.h"
#include "declaration/tands_dm.h"

#include "core/datasetmodel.h"
#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nkgrid.h"
#include "core/ui/placement.h"
#include "core/ui/uimetrics.h"

#include <QBoxLayout>
#include <QBrush>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Function-local statics are built on first use, so registering from another translation unit at
// start-up does not depend on the order of static initialisation.
QMap<QString, TA19NDS_doc::SectionEditor>& editors() {
    static QMap<QString, TA19NDS_doc::SectionEditor> map;
    return map;
}
TA19NDS_doc::Action& exportAction() {
    static TA19NDS_doc::Action action;
    return action;
}
QMap<int, TA19NDS_doc::Action>& prints() {
    static QMap<int, TA19NDS_doc::Action> map;
    return map;
}

// The print menu: the sections in the order of the form; 10 and 11 have no print.
const QStringList kPrintItems = {u"Раздел 1-7"_s, u"Раздел 8"_s,  u"Раздел 8.1"_s, u"Раздел 9"_s,
                                 u"Раздел 9.1"_s, u"Раздел 10"_s, u"Раздел 11"_s,  u"Раздел 12"_s};

} // namespace

// QMap::insert replaces an editor already registered for the same section code, so the last
// registration wins; RegisterPrint does the same per tag, and RegisterExport keeps a single
// action.
void TA19NDS_doc::RegisterSectionEditor(const QString& raz, SectionEditor editor) {
    editors().insert(raz, std::move(editor));
}
void TA19NDS_doc::RegisterExport(Action action) {
    exportAction() = std::move(action);
}
void TA19NDS_doc::RegisterPrint(int tag, Action action) {
    prints().insert(tag, std::move(action));
}

TA19NDS_doc::TA19NDS_doc(TA19NDS_dm& dm, TANDS_dm& list, QWidget* parent)
    : TfmQ(parent, 0), m_dm(dm), m_list(list) {
    setObjectName(dm.form().prefix + u"NDS_doc"_s);
    // The declaration key is taken from the list's current row once, when the window is built;
    // later moves in the list do not change it.
    m_nmr = list.qANDS().value(u"NMR"_s).toInt();
    // The sections: no creating, opening or deleting of their own; Enter opens a section's editor.
    for (QAction* a : {aIns, aOpe, aDel, aLeft, aRight})
        core::HideAction(a);
    tbIns->hide();
    tbOpe->hide();
    tbDel->hide();
    core::HideLabels(lIns, lBs);
    core::HideLabels(lDel);
    auto tool = [this](const QString& name) { return AddToolButton(tb1, name); };
    tbPrn = tool(u"tbPrn"_s);
    tbSts = tool(u"tbSts"_s);
    tbExp = tool(u"tbExp"_s);
    auto hint = [this](const QString& name, const QString& text) {
        auto* l = new QLabel(text, p2);
        l->setObjectName(name);
        auto* box = static_cast<QBoxLayout*>(p2->layout());
        // Each hint goes just before the last item of the bottom panel's layout, so the six labels
        // stay in their order (print, status, export) ahead of that item.
        box->insertWidget(box->count() - 1, l);
        return l;
    };
    lPrn1 = hint(u"lPrn1"_s, u"  ^"_s);
    lPrn2 = hint(u"lPrn2"_s, u"p  "_s);
    lSts1 = hint(u"lSts1"_s, u"   ~"_s);
    lSts2 = hint(u"lSts2"_s, u"o-сформировать"_s);
    lExp1 = hint(u"lExp1"_s, u"   ~"_s);
    lExp2 = hint(u"lExp2"_s, u"v-выгрузить"_s);

    aPrn = new QAction(this);
    aSts = new QAction(this);
    aExp = new QAction(this);
    core::BindAction(
        pmGrid, QKeySequence(Qt::CTRL | Qt::Key_P), aPrn, u"Печать"_s, tbPrn, [this] { Print(); }, this);
    core::BindAction(
        pmGrid, QKeySequence(Qt::ALT | Qt::Key_O), aSts, u"Сформировать"_s, tbSts, [this] { Sts(); }, this);
    core::BindAction(
        pmGrid, QKeySequence(Qt::ALT | Qt::Key_V), aExp, u"Выгрузить  [*.xml ]"_s, tbExp, [this] { Exp(); },
        this);
    pmPrint = new QMenu(this);
    pmPrint->setObjectName(u"pmPrint"_s);
    // Tags run from 1 to 8 in step with kPrintItems, so tag 6 is "Раздел 10" and tag 7 is "Раздел
    // 11", the two that UpdateState keeps disabled; RunPrint finds the registered print by the
    // same tag.
    for (int tag = 1; tag <= kPrintItems.size(); ++tag) {
        QAction* a = pmPrint->addAction(kPrintItems[tag - 1]);
        a->setData(tag);
        // Chosen from the menu, the item is run by the menu's road once the menu has closed.
        connect(a, &QAction::triggered, this, [this, tag] {
            if (!core::DropDownMenuRunning(pmPrint))
                RunPrint(tag);
        });
    }

    g->AddGridColumn(0, u"RAZ_G"_s, QString(), u"  Раздел"_s, 0, 0);
    g->AddGridColumn(0, u"RAZ_P"_s, QString(), QString(), 1, 16);
    fb::DataSet& doc = dm.qA19NDS_DOC();
    // The section set is closed before its parameter changes, so StartOn opens it anew for this
    // declaration.
    doc.close();
    doc.setParam(u"NMR_"_s, m_nmr);
    dm.OpenDeclaration(m_nmr);
    StartOn(dm.nk(), doc);
    // Enter and a double click open the current section (a list that does not choose locks Enter).
    core::UnlockAction(aEnt, lEnt);
    connect(g, &TNKGrid::rowActivated, this, [this] {
        if (aEnt->isEnabled())
            aEnt->trigger();
    });
    // A section without data is drawn in grey; it can still be opened.
    g->dataModel()->rowForeground = [&doc](int row) -> QVariant {
        // A RAZ_Z of "*" keeps the default colour; any other value, including an empty one, gives
        // grey.
        return doc.value(row, u"RAZ_Z"_s).toString() == u"*"_s ? QVariant() : QVariant(QBrush(Qt::gray));
    };

    // At the left edge of the main window, 40 pixels below its top, as wide as it and 65 pixels less high.
    if (QWidget* main = core::MainWindowOf(parent)) {
        const QRect r = main->geometry();
        // The height never drops under Py(200): when the main window is less than Py(265) high,
        // that floor is used instead of its height minus Py(65).
        setGeometry(r.left(), r.top() + core::Py(40), r.width(),
                    std::max(core::Py(200), r.height() - core::Py(65)));
    }
    UpdateState();
}

// Closes the section set this window opened, so the data module does not keep it open after the
// window is gone.
TA19NDS_doc::~TA19NDS_doc() {
    if (m_dm.qA19NDS_DOC().isOpen())
        m_dm.qA19NDS_DOC().close();
}

// Formed means the declaration set is open, holds a row, and that row's STS is "*"; an empty or
// closed set counts as not formed.
bool TA19NDS_doc::formed() const {
    return m_dm.qA19NDS().isOpen() && !m_dm.qA19NDS().isEmpty() &&
           m_dm.qA19NDS().value(u"STS"_s).toString() == u"*"_s;
}

void TA19NDS_doc::UpdateState() {
    // A call that arrives while the state is already being rebuilt returns at once.
    if (m_updating)
        return;
    ++m_updating;
    // The current section code is kept by value so that the cursor can return to the same section
    // after the set is closed and opened again; on an empty set nothing is relocated.
    const QString raz = ds().isEmpty() ? QString() : ds().value(u"RAZ"_s).toString();
    m_dm.OpenDeclaration(m_nmr);
    ds().close();
    ds().open();
    if (!raz.isEmpty())
        ds().locate(u"RAZ"_s, raz);
    fb::DataSet& row = m_list.qANDS();
    // The list row is refreshed only when it is found, so the caption shows the stored date,
    // period and F1NDS_G; with no match the plain title is used.
    const bool listed = !row.isEmpty() && row.locate(u"NMR"_s, m_nmr);
    if (listed)
        row.refreshRow();
    QString caption = u"  "_s + row.value(u"DAT_G"_s).toString() + u"  "_s +
                      row.value(u"PER_G"_s).toString() + u' ' + row.value(u"F1NDS_G"_s).toString();
    if (row.value(u"STR"_s).toString() == u"*"_s)
        caption += u"  [Принято]"_s;
    // A window over no declaration (an empty list) still says what it is.
    setWindowTitle(listed ? caption : u"  Декларация"_s);
    const bool on = formed();
    for (QAction* a : pmPrint->actions()) {
        const int tag = a->data().toInt();
        // Print items need a formed declaration, and tags 6 and 7 stay off even then.
        a->setEnabled(on && tag != 6 && tag != 7);
    }
    if (on)
        core::UnlockAction(aExp, lExp1, lExp2);
    else
        core::LockAction(aExp, lExp1, lExp2);
    aSts->setText(on ? u"Расформировать"_s : u"Сформировать"_s);
    lSts2->setText(on ? u"o-расформировать"_s : u"o-сформировать"_s);
    DescribeAction(aSts, lSts2);
    --m_updating;
}

void TA19NDS_doc::Guarded(const std::function<void()>& action) {
    // While an action runs the window's keys are off; they come back, and the state is rebuilt, whatever
    // happened.
    core::DisableActions(listActions(), p2);
    try {
        action();
    } catch (...) {
        core::EnableActions(listActions(), p2);
        UpdateState();
        throw;
    }
    core::EnableActions(listActions(), p2);
    UpdateState();
}

// On an empty list nothing happens, and a section code with no registered editor only shows a
// notice.
void TA19NDS_doc::Ent() {
    if (ds().isEmpty())
        return;
    const QString raz = ds().value(u"RAZ"_s).toString();
    const auto it = editors().constFind(raz);
    if (it == editors().cend()) {
        ShowClose(g, QString(), u"Редактор раздела в программе пока отсутствует"_s, QString());
        return;
    }
    Guarded([&] { (*it)(*this, m_dm, m_nmr); });
}

void TA19NDS_doc::Sts() {
    m_dm.OpenDeclaration(m_nmr);
    if (m_dm.qA19NDS().isEmpty())
        return;
    // refusal collects any reason to stop: an accepted declaration, whatever Dissolve or Form
    // hands back, or a message that decl::RefusalMessage draws from an exception.
    std::optional<QString> refusal;
    try {
        Guarded([&] {
            if (formed()) {
                // A declaration marked accepted (STR "*") is never dissolved, and the user is not
                // even asked.
                if (m_dm.qA19NDS().value(u"STR"_s).toString() == u"*"_s)
                    refusal = u"Принято в ИФНС"_s;
                else if (AskYesNo(1, g, QString(), u"Расформировать отчет"_s, QString(), 1))
                    refusal = m_dm.Dissolve();
            } else if (AskYesNo(1, g, QString(), u"Сформировать отчет"_s, QString(), 1)) {
                refusal = m_dm.Form();
            }
        });
    } catch (const std::exception& e) {
        refusal = decl::RefusalMessage(e);
        // An exception that RefusalMessage does not recognise is passed on unchanged; by this
        // point Guarded has already restored the keys and the state.
        if (!refusal)
            throw;
    }
    if (refusal)
        ShowCancel(g, u"= Запрет ="_s, *refusal, QString());
}

void TA19NDS_doc::Exp() {
    if (ds().isEmpty() || !formed())
        return;
    if (!exportAction()) {
        ShowClose(g, QString(), u"Выгрузка в программе пока отсутствует"_s, QString());
        return;
    }
    Guarded([&] { exportAction()(*this, m_dm, m_nmr); });
}

void TA19NDS_doc::Print() {
    // The menu comes back after each section, on the same one, so that the next section is one key away.
    core::RunDropDownMenu(tbPrn, pmPrint);
}

// A tag with no registered print only shows a notice; otherwise the print runs under Guarded.
void TA19NDS_doc::RunPrint(int tag) {
    const auto it = prints().constFind(tag);
    if (it == prints().cend()) {
        ShowClose(g, QString(), u"Печать этого раздела в программе пока отсутствует"_s, QString());
        return;
    }
    Guarded([&] { (*it)(*this, m_dm, m_nmr); });
}
