/*
 * Shows the sources of a declaration section's lines in a one-column picking list and returns the
 * one picked. The constructor reopens the data module's source query with the declaration number
 * and section, moves to the current source, and hides the insert, edit and delete controls. The
 * destructor closes the query again. Ent records the source under the cursor and accepts;
 * ChooseSource runs the window modally and returns that source only when the window was accepted.
 */
#include "ta19ndsh_src_fm.h"

#include "declaration/ta19nds_dm.h"

#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nkgrid.h"
#include "core/ui/placement.h"
#include "core/ui/uimetrics.h"

#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

TA19NDSH_SRC_fm::TA19NDSH_SRC_fm(TA19NDS_dm& dm, qint64 nmr, const QString& section, const QString& current,
                                 QWidget* parent)
    : TfmQ(parent, 1), m_dm(dm) {
    setObjectName(u"A19NDSH_SRC_fm"_s);
    setWindowTitle(u"  Источники"_s);
    g->AddGridColumn(0, u"SRC"_s, QString(), u"Источник"_s, 0, 200);
    fb::DataSet& d = dm.qA19NDSH_SRC();
    // The query belongs to the data module and may still be open with other parameters, so it is
    // closed before the new ones are set.
    d.close();
    d.setParam(u"NMR_"_s, nmr);
    d.setParam(u"OPER_"_s, section);
    d.open();
    // With an empty current source the cursor stays where open() put it.
    if (!current.isEmpty())
        d.locate(u"SRC"_s, current);
    StartOn(dm.nk(), d, false);
    for (QAction* a : {aIns, aOpe, aDel})
        core::HideAction(a);
    for (QToolButton* b : {tbIns, tbOpe, tbDel})
        b->hide();
    core::HideLabels(lIns, lBs);
    core::HideLabels(lDel);
    tb1->hide();
    tb2->hide();
    // 250 pixels wide, as high as the main window's client area less 45, 11 pixels left of its right edge.
    if (QWidget* main = core::MainWindowOf(parent)) {
        // The width is the larger of 250 scaled pixels and what the columns need; the height is at
        // least 200, so a small main window still shows rows.
        resize(std::max(core::Px(250), NeededWidth()),
               std::max(core::Py(200), main->height() - core::Py(45)));
        PositionAt(this, 2, main);
    } else {
        resize(std::max(core::Px(250), NeededWidth()), core::Py(400));
    }
}

TA19NDSH_SRC_fm::~TA19NDSH_SRC_fm() {
    // The query is closed only if it is still open.
    if (m_dm.qA19NDSH_SRC().isOpen())
        m_dm.qA19NDSH_SRC().close();
}

void TA19NDSH_SRC_fm::Ent() {
    // Enter on an empty list does nothing: the window stays open and chosen() stays empty.
    if (ds().isEmpty())
        return;
    m_chosen = ds().value(u"SRC"_s).toString();
    accept();
}

std::optional<QString> ChooseSource(TA19NDS_dm& dm, qint64 nmr, const QString& section,
                                    const QString& current, QWidget* parent) {
    TA19NDSH_SRC_fm w(dm, nmr, section, current, parent);
    if (w.exec() != QDialog::Accepted)
        return std::nullopt;
    return w.chosen();
}
