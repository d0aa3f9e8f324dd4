#include "tadr_bk.h"

#include "declaration/ta15nds_v_reg_dm.h"
#include "declaration/ui/ta15nds_v_reg_fm.h"

#include "core/appenv.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/uimetrics.h"
#include "kladr/tsp_dm.h"
#include "kladr/ui/tsp_kladr_fm.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int left = 150;
constexpr int rowH = 28;
constexpr int markX = 530;

QLabel* markLabel(QWidget* parent, const QString& name, int x, int y) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    core::SetDesignGeometry(l, x, y, 14, 22);
    l->setStyleSheet(u"color: red; font-weight: bold"_s);
    return l;
}
} // namespace

TADR_bk::TADR_bk(TNKDm& nk, const kladr::Address& a, bool readOnly, QWidget* parent)
    : Tbk(nullptr, readOnly ? fClose : fSave, parent), m_nk(nk), m_sp(std::make_unique<Tsp_dm>(nk)),
      m_regions(std::make_unique<TA15NDS_V_REG_dm>(nk)) {
    setObjectName(u"ADR_bk"_s);
    setWindowTitle(u"  Адрес в Российской Федерации"_s);
    pBlank->setMinimumSize(core::PxSize(markX + 30, 10 * rowH + 16));
    m_sp->OpenClassifier();

    auto edit = [this](const QString& name, const QString& caption, int x, int y, int width, int maxLength) {
        auto* e = new core::TNKEditEh(pBlank);
        e->setObjectName(name);
        core::SetDesignGeometry(e, x, y, width, 22);
        if (caption.isEmpty()) {
            e->Caption()->hide();
        } else {
            e->Caption()->setText(caption);
            e->Caption()->setCaptionWidth(left - 10);
        }
        e->setMaxLength(maxLength);
        return e;
    };
    int y = 10;
    eP020REG = edit(u"eP020REG"_s, u"Регион"_s, left, y, 64, 2);
    eP020REG->setEditMask(u"99"_s);
    eREGNAM = edit(u"eREGNAM"_s, QString(), left + 70, y, markX - left - 76, 51);
    lREG = markLabel(pBlank, u"lREG"_s, markX, y);
    y += rowH;
    eP020RAI = edit(u"eP020RAI"_s, u"Район"_s, left, y, markX - left - 6, 50);
    lRAI = markLabel(pBlank, u"lRAI"_s, markX, y);
    y += rowH;
    eP020GOR = edit(u"eP020GOR"_s, u"Город"_s, left, y, markX - left - 6, 20);
    lGOR = markLabel(pBlank, u"lGOR"_s, markX, y);
    y += rowH;
    eP020PUN = edit(u"eP020PUN"_s, u"Насел.пункт"_s, left, y, markX - left - 6, 50);
    lPUN = markLabel(pBlank, u"lPUN"_s, markX, y);
    y += rowH;
    eP020ULI = edit(u"eP020ULI"_s, u"Улица"_s, left, y, markX - left - 6, 50);
    lULI = markLabel(pBlank, u"lULI"_s, markX, y);
    y += rowH;
    eP020DOM = edit(u"eP020DOM"_s, u"Дом"_s, left, y, 90, 8);
    y += rowH;
    eP020KOR = edit(u"eP020KOR"_s, u"Корпус"_s, left, y, 90, 8);
    y += rowH;
    eP020KVA = edit(u"eP020KVA"_s, u"Квартира"_s, left, y, 90, 8);
    y += rowH;
    eP020IND = edit(u"eP020IND"_s, u"Почтовый индекс"_s, left, y, 90, 6);
    eP020IND->setEditMask(u"999999"_s);
    lIND = markLabel(pBlank, u"lIND"_s, left + 96, y);
    lKLADR = new QLabel(u"КЛАДР не загружен"_s, pBlank);
    lKLADR->setObjectName(u"lKLADR"_s);
    lKLADR->setStyleSheet(u"color: red"_s);
    core::SetDesignGeometry(lKLADR, left + 130, y, markX - left - 130, 22);
    lKLADR->setVisible(!m_sp->loaded());

    eP020REG->setText(a.reg);
    eP020RAI->setText(a.rai);
    eP020GOR->setText(a.gor);
    eP020PUN->setText(a.pun);
    eP020ULI->setText(a.uli);
    eP020DOM->setText(a.dom);
    eP020KOR->setText(a.kor);
    eP020KVA->setText(a.kva);
    eP020IND->setText(a.ind);

    const auto lookup = [](core::TNKEditEh* e, Handler h) {
        Tfm::AddEditButton(e, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, std::move(h));
    };
    if (!readOnly) {
        lookup(eP020REG, [this] { ChooseRegion(); });
        lookup(eP020RAI, [this] { ChoosePlace(2); });
        lookup(eP020GOR, [this] { ChoosePlace(3); });
        lookup(eP020PUN, [this] { ChoosePlace(4); });
        lookup(eP020ULI, [this] { ChooseStreet(); });
        lookup(eP020IND, [this] { ChoosePostcode(); });
    }
    placeEditor(eP020REG, !readOnly);
    SetReadOnly(eREGNAM);
    eREGNAM->setFocusPolicy(Qt::NoFocus);
    for (core::TNKEditEh* e :
         {eP020RAI, eP020GOR, eP020PUN, eP020ULI, eP020DOM, eP020KOR, eP020KVA, eP020IND})
        placeEditor(e, !readOnly);
    for (core::TNKEditEh* e : {eP020REG, eP020RAI, eP020GOR, eP020PUN, eP020ULI, eP020IND})
        connect(e, &QLineEdit::textChanged, this, [this] { CheckAddress(); });
    CheckAddress();
}

TADR_bk::~TADR_bk() {
    // The lists opened over the card read the classifier: they go first.
    DeleteChildWindows();
}

kladr::Address TADR_bk::address() const {
    return {eP020IND->text(), eP020REG->text(), eP020RAI->text(), eP020GOR->text(), eP020PUN->text(),
            eP020ULI->text(), eP020DOM->text(), eP020KOR->text(), eP020KVA->text()};
}

void TADR_bk::CheckAddress() {
    if (m_checking)
        return;
    m_checking = true;
    const auto findRegion = [this](const QString& code) -> std::optional<QString> {
        const std::unique_ptr<TA15NDS_V_REG> r = m_regions->Find(code);
        return r ? std::optional<QString>((*r)[u"NAM"_s].toString()) : std::nullopt;
    };
    m_marks = kladr::CheckAddress(address(), findRegion, *m_sp);
    eREGNAM->setText(m_marks.regionName);
    lREG->setText(m_marks.reg);
    lRAI->setText(m_marks.rai);
    lGOR->setText(m_marks.gor);
    lPUN->setText(m_marks.pun);
    lULI->setText(m_marks.uli);
    lIND->setText(m_marks.ind);
    m_checking = false;
}

void TADR_bk::ChooseRegion() {
    const QString typed = eP020REG->text().trimmed();
    const std::unique_ptr<TA15NDS_V_REG> r =
        TA15NDS_V_REG_fm::Choose(m_nk, this, typed.isEmpty() ? core::lastChoice(u"REG"_s) : typed);
    if (!r)
        return;
    const QString code = (*r)[u"REG"_s].toString();
    core::setLastChoice(u"REG"_s, code);
    eP020REG->setText(code);
    eP020REG->setFocus();
}

void TADR_bk::ChoosePlace(int level) {
    const struct {
        core::TNKEditEh* editor;
        QLabel* mark;
        QString memory;
        int parent;
    } part = level == 2   ? decltype(part){eP020RAI, lRAI, u"RAI"_s, 2}
             : level == 3 ? decltype(part){eP020GOR, lGOR, u"GOR"_s, 5}
                          : decltype(part){eP020PUN, lPUN, u"PUN"_s, 8};
    if (part.mark->text().isEmpty())
        return;
    const QString typed = part.editor->text().trimmed();
    const std::unique_ptr<TKLADR> k =
        SelectKladr(*m_sp, this, level, typed.isEmpty() ? core::lastChoice(part.memory) : typed,
                    m_marks.code.left(part.parent));
    if (!k)
        return;
    const QString name = (*k)[u"NAM"_s].toString();
    core::setLastChoice(part.memory, name);
    part.editor->setText(name);
    part.editor->setFocus();
}

void TADR_bk::ChooseStreet() {
    if (lULI->text().isEmpty())
        return;
    const QString typed = eP020ULI->text().trimmed();
    const std::unique_ptr<TSTREET> s = SelectStreet(
        *m_sp, this, 5, typed.isEmpty() ? core::lastChoice(u"ULI"_s) : typed, m_marks.code.left(11));
    if (!s)
        return;
    const QString name = (*s)[u"NAM"_s].toString();
    core::setLastChoice(u"ULI"_s, name);
    eP020ULI->setText(name);
    eP020ULI->setFocus();
}

void TADR_bk::ChoosePostcode() {
    if (lIND->text().isEmpty())
        return;
    std::unique_ptr<TqBase> row;
    if (m_marks.uli == u"*"_s && !eP020ULI->text().trimmed().isEmpty())
        row = SelectStreet(*m_sp, this, 6, QString(), m_marks.code.left(15));
    else
        row = SelectKladr(*m_sp, this, 6, QString(), m_marks.code.left(11));
    if (!row)
        return;
    eP020IND->setText((*row)[u"IND"_s].toString());
    eP020IND->setFocus();
}

std::optional<kladr::Address> EditAddress(TNKDm& nk, QWidget* owner, const kladr::Address& a, bool readOnly) {
    TADR_bk card(nk, a, readOnly, owner);
    card.adjustSize();
    PositionAt(&card, 2, owner);
    if (card.exec() != QDialog::Accepted || readOnly)
        return std::nullopt;
    kladr::Address out = card.address();
    for (QString* part :
         {&out.ind, &out.reg, &out.rai, &out.gor, &out.pun, &out.uli, &out.dom, &out.kor, &out.kva})
        *part = part->trimmed();
    return out;
}
