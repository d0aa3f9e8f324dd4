#pragma once
#include "core/ui/tbk.h"

#include <QHash>

class QTabWidget;
namespace core {
class TNKEditEh;
class TNKComboBoxEh;
class TNKCheckBoxEh;
class TNKDateTimeEditEh;
} // namespace core

// The card of the organization: its details, the consignor and the person who confirms the declaration.
class TS_OFFIC_bk : public Tbk {
    Q_OBJECT
public:
    TS_OFFIC_bk(fb::DataSet* ds, QWidget* parent = nullptr);

    QTabWidget* pc;
    core::TNKComboBoxEh *cLIC, *cL_NDS, *cOTV;
    core::TNKCheckBoxEh* cSOTPR;
    // Editors by column; the second signature editor is "eSIGN2" (RUK_DOL or SVIDE by the kind).
    core::TNKEditEh* editor(const QString& column) const { return m_edits.value(column); }
    core::TNKEditEh* eSIGN2 = nullptr;
    // The date of the entrepreneur's ОГРНИП.
    core::TNKDateTimeEditEh* eDAT_OGRNIP = nullptr;

    // Shows the editors of a legal entity or of an individual entrepreneur.
    void SwitchKind();
    void Save() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::TNKEditEh* edit(QWidget* page, const QString& column, const QString& caption, int x, int y, int w,
                          const QString& mask = QString());
    QHash<QString, core::TNKEditEh*> m_edits;
    bool m_built = false;
};

// Opens the organization card over the main window's panel; returns whether it was saved.
bool ShowOrganizationCard(fb::DataSet& ds, QWidget* anchor);
