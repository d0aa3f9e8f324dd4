#pragma once
#include "core/ui/tbk.h"

#include <QHash>

class QLabel;
class QTabWidget;
class TNKDm;
class TS_KLIEN_dm;
namespace core {
class TNKEditEh;
class TNKComboBoxEh;
class TNKCheckBoxEh;
} // namespace core

// The counterparty card: its details on the first page, the consignee on the second.
class TS_KLIEN_bk : public Tbk {
    Q_OBJECT
public:
    TS_KLIEN_bk(TNKDm& nk, TS_KLIEN_dm& dm, QWidget* parent);

    QTabWidget* pc;
    core::TNKComboBoxEh *cLIC, *cL_NDS, *cVIDAN, *cSOTPR;
    core::TNKCheckBoxEh* cNAGEN;
    QLabel* lSTS;
    core::TNKEditEh* editor(const QString& column) const { return m_edits.value(column); }

    // Rebuilds the consignee choices for the tax-agent mark: "Он же" is offered to tax agents only.
    void SwitchAgent();
    // The captions of the name editors for the kind of counterparty.
    void SwitchKind();
    // Ins on the kind of operation: the list of the codes in use.
    void LookupOpera();
    void Save() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::TNKEditEh* edit(QWidget* page, const QString& column, const QString& caption, int x, int y, int w,
                          const QString& mask = QString(), int captionWidth = 0);

    TNKDm& m_nk;
    TS_KLIEN_dm& m_dm;
    QHash<QString, core::TNKEditEh*> m_edits;
};
