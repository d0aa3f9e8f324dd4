/*
 * Holds one read-only source field. Insert opens ChooseSource on the field's current text and
 * writes back only a value that was chosen; Delete clears the field. "Применить" accepts the
 * dialog, and source() gives the trimmed text for the caller to apply.
 */
#include "ta19ndsh_flt.h"

#include "ta19ndsh_src_fm.h"

#include "core/ui/nkcaption.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/tfm.h"
#include "core/ui/uimetrics.h"

#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

TA19NDSH_flt::TA19NDSH_flt(TA19NDS_dm& dm, qint64 nmr, const QString& section, const QString& current,
                           QWidget* parent)
    : QDialog(parent) {
    setObjectName(u"A19NDSH_flt"_s);
    setWindowTitle(u"  Фильтр"_s);
    eSRC = new core::TNKEditEh(this);
    eSRC->setObjectName(u"eSRC"_s);
    core::SetDesignGeometry(eSRC, 90, 12, 220, 22);
    eSRC->Caption()->setText(u"Источник"_s);
    eSRC->Caption()->setCaptionWidth(75);
    eSRC->setText(current);
    // Read-only, so the source can only come from the chooser or be cleared.
    eSRC->setReadOnly(true);
    eSRC->setToolTip(u"Insert — выбрать источник, Delete — все источники"_s);
    Tfm::AddEditButton(eSRC, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, [this, &dm, nmr, section] {
        // An empty optional (the chooser left without a choice) leaves the text as it was.
        if (const auto chosen = ChooseSource(dm, nmr, section, eSRC->text(), this))
            eSRC->setText(*chosen);
    });
    Tfm::AddEditButton(eSRC, u"−"_s, QKeySequence(Qt::Key_Delete), u"Del"_s, [this] { eSRC->clear(); });
    bApply = new QPushButton(u"Применить"_s, this);
    bApply->setObjectName(u"bApply"_s);
    bApply->setDefault(true);
    core::SetDesignGeometry(bApply, 210, 48, 100, 27);
    // The button is at least as wide as its caption plus 16 pixels.
    bApply->setMinimumWidth(bApply->fontMetrics().horizontalAdvance(bApply->text()) + core::Px(16));
    connect(bApply, &QPushButton::clicked, this, &QDialog::accept);
    // The dialog is at least 330×88, widened when needed so the button keeps a 12-pixel margin on
    // its right.
    resize(core::PxSize(330, 88).expandedTo(QSize(bApply->geometry().right() + core::Px(12), 0)));
    eSRC->setFocus();
}

QString TA19NDSH_flt::source() const {
    return eSRC->text().trimmed();
}
