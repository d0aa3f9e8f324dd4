/*
 * Lets the user pick one of two deletions from a two-row list and runs it: row 0 clears the
 * documents, row 1 everything. Choose is reached by either Enter key or a double click, both going
 * through the base's Run. It asks first, closes the host's working windows when the host supplies
 * that call, and runs service::ClearData under a busy cursor. On success it reports the name of
 * the copy file ClearData returned.
 */
#include "tz_clear_fm.h"

#include "core/nkdm.h"
#include "core/presenter.h"
#include "core/ui/dialogs.h"
#include "core/ui/uimetrics.h"
#include "service/clearing.h"
#include "service/files.h"
#include "service/offline.h"

#include <QFileInfo>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

Tz_Clear_fm::Tz_Clear_fm(TNKDm& dm, QWidget* parent) : Tz_List_fm(parent), m_dm(dm) {
    setObjectName(u"z_Clear_fm"_s);
    setWindowTitle(u" Удаление данных"_s);
    aEnt = AddListAction(QKeySequence(Qt::Key_Return), u"Выбрать"_s, QString(), -1, u"lEnt"_s, u" Ent"_s,
                         [this] { Choose(); });
    aEnt->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    SetActivateAction(aEnt);
    // No action here has a tool button, so the tool bar row is hidden.
    p1->hide();
    g->setMinimumSize(core::PxSize(220, 60));
    SetRows({u"   Документы"_s, u"   Полностью"_s}, 0);
    resize(core::PxSize(260, 120));
}

void Tz_Clear_fm::Choose() {
    // Row 1 is "Полностью"; any other row, the default row 0 included, clears only documents.
    const bool all = g->currentRow() == 1;
    if (!AskYesNo(1, g, u"Внимание!!!"_s,
                  all ? u"Все документы и справочники будут удалены."_s : u"Все документы будут удалены."_s,
                  all ? u"Удалить полностью"_s : u"Удалить документы"_s, 1))
        return;
    if (service::host().closeWorkingWindows)
        service::host().closeWorkingWindows();
    QString copy;
    try {
        core::BusyCursor busy;
        copy = service::ClearData(m_dm, all ? service::ClearKind::All : service::ClearKind::Documents);
    } catch (const service::Failure& e) {
        // No copy, nothing deleted.
        ShowError(e.message(), &e);
        ShowCancel(g, QString(), u"Резервная копия данных НЕ создана"_s, u"Данные не удалены"_s);
        return;
    } catch (const std::exception& e) {
        m_dm.ShowDBError(e);
        return;
    }
    ShowClose(g, all ? u"Все документы и справочники удалены"_s : u"Все документы удалены"_s,
              u"Резервная копия данных:"_s, QFileInfo(copy).fileName());
}
