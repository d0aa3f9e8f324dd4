#include "toglav_kor_fm.h"

#include "toglav_fm.h"

#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkdatetimeeditEh.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/nkgrid.h"
#include "core/ui/nknumbereditEh.h"
#include "core/ui/uimetrics.h"
#include "register/oglav_dm.h"

using namespace Qt::Literals::StringLiterals;

TOGLAV_Kor_fm::TOGLAV_Kor_fm(TNKDm& nk, TOGLAV_fm& list, qint64 copyOf, QWidget* parent)
    : TOGLAV_Doc_fm(nk, list, copyOf, parent, true) {
    setObjectName(u"OGLAV_Kor_fm"_s);
}

bool TOGLAV_Kor_fm::Run(TOGLAV_fm& list, qint64 copyOf) {
    return RunWindow(list,
                     [&] { return std::make_unique<TOGLAV_Kor_fm>(list.dm().nk(), list, copyOf, &list); });
}

void TOGLAV_Doc_fm::buildCorrectionHeader(QWidget* header) {
    // The correction and the invoice it corrects on the left, their revisions and the dates of the journal
    // and the book on the right, the increase and the decrease below.
    constexpr int a = 160, aw = 150, ad = a + aw + 50, b = 620, bcap = 130, bwide = 170, bd = b + 160;
    constexpr int rowH = 26;
    int y = 8;
    eDOK_F = addText(header, u"DOK_F"_s, u"Корр.СФ"_s, a, y, aw, aw);
    eDAT_F = addDate(header, u"DAT_F"_s, u"от"_s, ad, y, 24);
    eDOK_FI = addRevision(header, u"DOK_FI"_s, u"Исправ"_s, b, y, bcap);
    eDAT_FI = addDate(header, u"DAT_FI"_s, u"от"_s, bd, y, 24);
    y += rowH;
    eDOK_I = addText(header, u"DOK_I"_s, u"к СФ"_s, a, y, aw, aw);
    eDAT_I = addDate(header, u"DAT_I"_s, u"от"_s, ad, y, 24);
    eDOK_II = addRevision(header, u"DOK_II"_s, u"с Исправ"_s, b, y, bcap);
    eDAT_II = addDate(header, u"DAT_II"_s, u"от"_s, bd, y, 24);
    y += rowH;
    eKLIEN = addBuyer(header, a, y, aw);
    cVIDAN = addVidan(header, b, y, 80);
    y += rowH;
    cMETKA = addPaymentKind(header, a, y);
    eDOK_O = addText(header, u"DOK_O"_s, u"№"_s, a + 140, y, 110, 20);
    eDAT_O = addDate(header, u"DAT_O"_s, u"от"_s, a + 300, y, 24);
    y += rowH;
    eOPERA = addOpera(header, u"операция"_s, a, y, aw, aw);
    eDAT_G = addDate(header, u"DAT_G"_s, u"Регистрация: в Журнале от"_s, b, y, bwide);
    y += rowH;
    ePRM = addText(header, u"PRM"_s, u"Примечание"_s, a, y, 260, aw);
    eDAT_R = addDate(header, u"DAT_R"_s, u"в Книге от"_s, b, y, bwide);
    y += rowH;
    eSUM_R = addTotal(header, u"SUM_R"_s, u"К увелич"_s, a, y, aw);
    eNAL_R = addTotal(header, u"NAL_R"_s, u"в т.ч. НДС"_s, a + 230, y, 80);
    y += rowH;
    eSUM_P = addTotal(header, u"SUM_P"_s, u"К уменьш"_s, a, y, aw);
    eNAL_P = addTotal(header, u"NAL_P"_s, u"в т.ч. НДС"_s, a + 230, y, 80);
    header->setMinimumSize(core::PxSize(bd + 120, y + rowH + 4));
}
