/*
 * Builds the address card and keeps its marks in step with what is typed. The constructor lays out
 * one editor per address part from a table of rows, opens the classifier through its own Tsp_dm,
 * and keeps a region list module. Every change to the region, district, city, place, street or
 * postcode runs CheckAddress, which shows the marks and the region name. The lookup buttons cut
 * the classifier code of the last marks down to the parts above the chosen one. EditAddress runs
 * the card modally and returns the trimmed address.
 */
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
    // The blank panel reserves room up to the marks column and ten rows of 28 pixels plus a
    // margin. The last table row sits at y = 10 + 8·28 = 234.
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
    eP020REG->setText(a.reg);
    placeEditor(eP020REG, !readOnly);
    // The region name beside the code is filled only by CheckAddress; it is read only and takes no
    // focus.
    eREGNAM = edit(u"eREGNAM"_s, QString(), left + 70, y, markX - left - 76, 51);
    SetReadOnly(eREGNAM);
    eREGNAM->setFocusPolicy(Qt::NoFocus);
    lREG = markLabel(pBlank, u"lREG"_s, markX, y);
    // One part a row, the checked ones with their mark after them.
    const int wide = markX - left - 6;
    const struct {
        core::TNKEditEh** editor;
        QString column, caption;
        int width, maxLength;
        QString text;
        QLabel** mark;
        // The mask defaults to empty, and an empty mask is not applied, so only the postcode row
        // gets one.
        QString mask = QString();
    } rows[] = {
        {&eP020RAI, u"P020RAI"_s, u"Район"_s, wide, 50, a.rai, &lRAI},
        {&eP020GOR, u"P020GOR"_s, u"Город"_s, wide, 20, a.gor, &lGOR},
        {&eP020PUN, u"P020PUN"_s, u"Насел.пункт"_s, wide, 50, a.pun, &lPUN},
        {&eP020ULI, u"P020ULI"_s, u"Улица"_s, wide, 50, a.uli, &lULI},
        {&eP020DOM, u"P020DOM"_s, u"Дом"_s, 90, 8, a.dom, nullptr},
        {&eP020KOR, u"P020KOR"_s, u"Корпус"_s, 90, 8, a.kor, nullptr},
        {&eP020KVA, u"P020KVA"_s, u"Квартира"_s, 90, 8, a.kva, nullptr},
        {&eP020IND, u"P020IND"_s, u"Почтовый индекс"_s, 90, 6, a.ind, &lIND, u"999999"_s},
    };
    for (const auto& r : rows) {
        y += rowH;
        *r.editor = edit(u'e' + r.column, r.caption, left, y, r.width, r.maxLength);
        if (!r.mask.isEmpty())
            (*r.editor)->setEditMask(r.mask);
        (*r.editor)->setText(r.text);
        placeEditor(*r.editor, !readOnly);
        if (r.mark)
            *r.mark = markLabel(pBlank, u'l' + r.column.mid(4), left + r.width + 6, y);
    }
    lKLADR = new QLabel(u"КЛАДР не загружен"_s, pBlank);
    lKLADR->setObjectName(u"lKLADR"_s);
    lKLADR->setStyleSheet(u"color: red"_s);
    // The KLADR warning shares the postcode row, to the right of the 90-pixel postcode editor.
    core::SetDesignGeometry(lKLADR, left + 130, y, markX - left - 130, 22);
    lKLADR->setVisible(!m_sp->loaded());

    const auto lookup = [](core::TNKEditEh* e, Handler h) {
        Tfm::AddEditButton(e, u"…"_s, QKeySequence(Qt::Key_Insert), u"Ins"_s, std::move(h));
    };
    // A read-only card gets no lookup buttons, but its marks are still computed.
    if (!readOnly) {
        lookup(eP020REG, [this] { ChooseRegion(); });
        lookup(eP020RAI, [this] { ChoosePlace(2); });
        lookup(eP020GOR, [this] { ChoosePlace(3); });
        lookup(eP020PUN, [this] { ChoosePlace(4); });
        lookup(eP020ULI, [this] { ChooseStreet(); });
        lookup(eP020IND, [this] { ChoosePostcode(); });
    }
    for (core::TNKEditEh* e : {eP020REG, eP020RAI, eP020GOR, eP020PUN, eP020ULI, eP020IND})
        connect(e, &QLineEdit::textChanged, this, [this] { CheckAddress(); });
    // One check runs before the card shows, so an address passed in is marked at once.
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
    // The flag stops a nested call while the marks are being computed and shown.
    if (m_checking)
        return;
    m_checking = true;
    const auto findRegion = [this](const QString& code) -> std::optional<QString> {
        // A code that is absent from the region list yields no name, and kladr::CheckAddress
        // receives it as nullopt.
        const std::unique_ptr<TA15NDS_V_REG> r = m_regions->Find(code);
        return r ? std::optional<QString>((*r)[u"NAM"_s].toString()) : std::nullopt;
    };
    // m_marks.code is kept for the lookups, which cut it to the prefix of the parts above the one
    // being chosen.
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
    // An empty mark beside the part makes the lookup do nothing.
    if (part.mark->text().isEmpty())
        return;
    const QString typed = part.editor->text().trimmed();
    const std::unique_ptr<TKLADR> k =
        SelectKladr(*m_sp, this, level, typed.isEmpty() ? core::lastChoice(part.memory) : typed,
                    m_marks.code.left(part.parent));
    if (!k)
        return;
    const QString name = (*k)[u"NAM"_s].toString();
    // The chosen name is remembered under RAI, GOR or PUN, so the next lookup on an empty field
    // opens on it.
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
    // If the street is typed and marked "*", the postcode comes from a street lookup at level 6
    // under 15 characters of the code. Otherwise it comes from a classifier lookup under 11
    // characters.
    if (m_marks.uli == u"*"_s && !eP020ULI->text().trimmed().isEmpty())
        row = SelectStreet(*m_sp, this, 6, QString(), m_marks.code.left(15));
    else
        row = SelectKladr(*m_sp, this, 6, QString(), m_marks.code.left(11));
    if (!row)
        return;
    // Only the IND column of the chosen row is used.
    eP020IND->setText((*row)[u"IND"_s].toString());
    eP020IND->setFocus();
}

std::optional<kladr::Address> EditAddress(TNKDm& nk, QWidget* owner, const kladr::Address& a, bool readOnly) {
    TADR_bk card(nk, a, readOnly, owner);
    card.adjustSize();
    PositionAt(&card, 2, owner);
    // A read-only card is shown but never yields an address, however it is closed.
    if (card.exec() != QDialog::Accepted || readOnly)
        return std::nullopt;
    kladr::Address out = card.address();
    // The parts are trimmed only here; address() returns the text as typed, and the marks are
    // computed from that text.
    for (QString* part :
         {&out.ind, &out.reg, &out.rai, &out.gor, &out.pun, &out.uli, &out.dom, &out.kor, &out.kva})
        *part = part->trimmed();
    return out;
}
