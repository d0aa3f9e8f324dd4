/*
 * A dialog that edits an entry's kind of operation as three editors of up to two digits each. They
 * are filled from the split incoming string, and opera() reads them back joined. Each editor's Ins
 * button opens the kind-of-operation list and takes the chosen OPERA. OK checks every non-empty
 * code against V_OPERA and keeps the dialog open on the first unknown one. Cancel rejects.
 */
#include "toglav_bk_opera.h"

#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/tfm.h"
#include "core/ui/uimetrics.h"
#include "fb/statement.h"
#include "refbooks/ui/v_opera_fm.h"
#include "register/oglav_card.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace Qt::Literals::StringLiterals;

TOGLAV_bk_Opera::TOGLAV_bk_Opera(TNKDm& nk, const QString& opera, QWidget* parent)
    : QDialog(parent), m_nk(nk) {
    setObjectName(u"OGLAV_bk_Opera"_s);
    setWindowTitle(u"  Вид операции"_s);
    const QStringList codes = oglav::SplitOpera(opera);
    // codes.value(i) yields an empty string when the incoming string splits into fewer than three
    // codes, so the spare editors start blank.
    for (int i = 0; i < 3; ++i) {
        auto* e = new core::TNKEditEh(this);
        e->setObjectName(u"eCode%1"_s.arg(i + 1));
        core::SetDesignGeometry(e, 50 + i * 70, 10, 60, 22);
        e->setMaxLength(2);
        // The pattern admits zero to two digits, so a blank or one-digit code can be typed; only
        // OK checks it against the list.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,2}"_s), e));
        e->setText(codes.value(i));
        if (i == 0) {
            e->Caption()->setText(u"Код"_s);
            e->Caption()->setCaptionWidth(40);
        } else {
            e->Caption()->hide();
        }
        Tfm::AddEditButton(e, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, [this, e] {
            // The list opens with an empty filter, positioned on the editor's current code; a
            // cancelled choice leaves the text as it was.
            if (auto r = SelectOpera(m_nk, this, fb::Value(QString()), fb::Value(e->text())))
                e->setText((*r)[u"OPERA"_s].toString());
        });
        eCode[size_t(i)] = e;
    }
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->button(QDialogButtonBox::Ok)->setText(u"Да"_s);
    box->button(QDialogButtonBox::Cancel)->setText(u"Отмена"_s);
    core::SetDesignGeometry(box, 50, 42, 200, 30);
    connect(box, &QDialogButtonBox::accepted, this, [this] {
        // A code typed by hand must be one of the list: the books and the declaration print it.
        for (core::TNKEditEh* e : eCode) {
            const QString code = e->text().trimmed();
            // Blank editors are skipped, so any of the three may be left empty.
            if (code.isEmpty() || KnownOpera(code))
                continue;
            ShowCancel(this, QString(), u"Вида операции \"%1\" нет в списке видов операций"_s.arg(code),
                       u"выберите его из списка (Ins)"_s);
            e->setFocus();
            return;
        }
        accept();
    });
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(core::PxSize(270, 80));
}

// Each call opens its own read transaction; the code is known when the query returns at least one
// row.
bool TOGLAV_bk_Opera::KnownOpera(const QString& code) const {
    fb::Transaction tr(m_nk.db(), fb::Transaction::Read);
    fb::Statement q(tr, u"select 1 from V_OPERA where OPERA = :C"_s);
    q.set(u"C"_s, code);
    q.open();
    return q.fetch();
}

// The raw editor texts go to JoinOpera, blanks and untrimmed spaces included, although the check
// at OK trims them.
QString TOGLAV_bk_Opera::opera() const {
    QStringList codes;
    for (const core::TNKEditEh* e : eCode)
        codes.append(e->text());
    return oglav::JoinOpera(codes);
}
