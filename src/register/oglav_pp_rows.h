#pragma once
#include "oglav_entry.h"
#include "oglav_reader.h"

#include <QString>

#include <array>
#include <vector>

namespace fb {
class DataSet;
}

// The printed books and journal: how one register entry becomes the columns of a printed row. Plain
// functions of an entry, the book's mode and the organization, apart from any data set or window.
namespace oglav::pp {

// The organization as the printed forms name it.
struct Organization {
    QString name;      // NAMEP, the full name
    QString shortName; // NAMEV
    QString inn, kpp, lic, address;
    // The INN followed by " / " and the KPP for a legal entity; the INN alone for an entrepreneur.
    QString innKpp() const;
};

// What a printed row reads of an entry beyond what the list display reads.
struct PrintEntry {
    Entry e;
    QString dokO, opera, vidan, land, gtd, lcod, dokAv;
    QString klic, kinn, kkpp, knam;
    // The invoice list: the buyer's address, the consignor mode and the consignor and consignee.
    QString kadr, sotpr, gotpr, gpolu;
};

// Reads print entries out of a data set over OGLAV_SEL or PR_SF_LST; the columns are looked up once per
// data set layout. A column the data set does not have reads as empty.
class PrintEntryReader {
public:
    PrintEntry read(const fb::DataSet& ds, int row);

private:
    enum Field {
        DOK_O,
        OPERA,
        VIDAN,
        LAND,
        GTD,
        LCOD,
        DOK_AV,
        KLIC,
        KINN,
        KKPP,
        KNAM,
        KADR,
        SOTPR,
        GOTPR,
        GPOLU,
        Count
    };
    EntryReader m_entry;
    const fb::DataSet* m_bound = nullptr;
    int m_fieldCount = -1;
    std::array<int, Count> m_index{};
};

// The editions of the printed books, by the decree that approved or restated the form.
enum class BookEdition {
    Y2009, // 26.05.2009, the forms before decree 1137
    Y2011, // 26.12.2011, decree 1137 as approved
    Y2014, // 30.07.2014
    Y2017, // 19.08.2017
    Y2021, // 19.01.2019 with the changes of 02.04.2021
    Y2026, // 2026: 22 % in columns 14 and 17, 20 or 18 % in 14а and 17а, column 11а (7а of the purchase book)
};

// The rate column an amount of the register is printed in, in an edition of the book. Every edition has
// columns for its own rates only; an amount at a rate the form has no column for is printed in the
// columns of the form's general rate: 18 % up to the 2017 edition (the 2009 form also keeps its column of
// the old 20 %), 20 % in the 2021 edition and 22 % in 2026 (where 5 % and 7 % go, since the 2026 book
// has no column of its own for them, and 14а/17а take 20 % and 18 % together). The one place this is
// decided.
Rate PrintedRate(BookEdition edition, Rate rate);

// A tax agent's entry of the sales side (Rf, Rk, rf, ra, rb with NAGEN "n"): the invoice it drew up names the
// organization itself as the buyer, so the books, the 2014 journal and the declaration name the organization
// in the counterparty's columns.
bool PrintsOrganization(const Entry& e);

// Printed text forms: a date "dd.mm.yy" (empty when null), a revision number (0 as one blank) and an
// amount "1234-50 " (0 as one blank).
QString PrintDate(const QDate& d);
QString RevisionNumber(int number);

namespace book {

// The calculated columns of the three book families; each family's data module declares its own subset.
enum Text {
    DAT_F_G,
    DOK_F_G,
    DAT_FI_G,
    DOK_FI_G,
    DAT_K_G,
    DOK_K_G,
    DAT_KI_G,
    DOK_KI_G,
    DAT_O_G,
    DOK_O_G,
    DAT_T_G,
    KNAM_G,
    KINN_G,
    KKPP_G,
    LCOD_GTD_G,
    LAND_GTD_G,
    DOK_AV_G,
    SUM_G,
    NAL_G,
    STO_22_G,
    STO_20_G,
    STO_18_G,
    STO_10_G,
    STO_00_G,
    NAL_22_G,
    NAL_20_G,
    NAL_18_G,
    NAL_10_G,
    STO_NE_G,
    TextCount
};
// The amounts behind the texts, signed as the book adds them up.
enum Amount {
    SUM_K,
    NAL_K,
    STO_22_K,
    STO_20_K,
    STO_18_K,
    STO_10_K,
    STO_00_K,
    NAL_22_K,
    NAL_20_K,
    NAL_18_K,
    NAL_10_K,
    STO_NE_K,
    AmountCount
};

enum class Family { Y2009, Y2011, Y2014 };
Family FamilyOf(BookEdition edition);

QString Name(Text c);
int Width(Text c);
QString Name(Amount c);
// The columns a family's data module declares, in the order of its description.
const std::vector<Text>& TextColumns(Family f);
const std::vector<Amount>& AmountColumns(Family f);

struct Row {
    std::array<QString, TextCount> text;
    std::array<core::Money, AmountCount> k{};
    const QString& operator[](Text c) const { return text[size_t(c)]; }
    core::Money operator[](Amount c) const { return k[size_t(c)]; }
};

// One row of a book printed in `edition`; `mode` is kr or kp (dr and dp print their side too).
Row MakeRow(BookEdition edition, const PrintEntry& p, Mode mode, const Organization& org);

} // namespace book

namespace journal {

enum Text {
    DAT_G_G,
    DAT_F_G,
    DOK_F_G,
    DAT_FI_G,
    DOK_FI_G,
    DAT_K_G,
    DOK_K_G,
    DAT_KI_G,
    DOK_KI_G,
    DAT_I_G,
    DOK_I_G,
    KNAM_G,
    KINN_G,
    KKPP_G,
    NAL_G,
    SUM_G,
    NALUV_G,
    NALUM_G,
    SUMUV_G,
    SUMUM_G,
    TextCount
};

enum class Family { Y2011, Y2014 };

QString Name(Text c);
int Width(Text c);
const std::vector<Text>& TextColumns(Family f);

struct Row {
    std::array<QString, TextCount> text;
    const QString& operator[](Text c) const { return text[size_t(c)]; }
};

// One row of the journal of issued (fr) or received (fp) invoices.
Row MakeRow(Family family, const PrintEntry& p, Mode mode, const Organization& org);

} // namespace journal

} // namespace oglav::pp
