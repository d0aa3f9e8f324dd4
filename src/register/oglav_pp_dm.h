#pragma once
#include "oglav_pp_rows.h"
#include "oglav_pp_sflist.h"

#include "core/tdmbase.h"
#include "report/dataset.h"

#include <QHash>

#include <memory>
#include <optional>

// The print data modules of the books, the journal and the invoice list: each reads the register through
// a selection and adds the calculated columns of its printed form, worked out row by row by the plain
// functions of oglav_pp_rows.h; its report data set hands the rows to the template.

// The organization's details the printed rows name (the tax agent's own row, the seller of the list).
oglav::pp::Organization ReadOrganization(TNKDm& dm);

// Base of the book and journal modules: one data set over OGLAV_SEL with the 98 columns of the register
// and the calculated columns of the family.
class TOGLAV_pp_dm : public TdmBase {
public:
    ~TOGLAV_pp_dm() override;
    report::DataSetPtr frx() const { return m_frx; }
    // Sets the parameters of OGLAV_SEL (mode, period, counterparty; every printed row with its
    // counterparty's details) and opens the data set.
    void Open(oglav::Mode mode, const QDate& dt1, const QDate& dt2, const QString& klien);
    // Opens the rows of one additional sheet: its own code (dr, dp) as the mode, the header's key, every row
    // with its counterparty's details.
    void OpenSheet(oglav::Mode sheet, qint64 ndl);

protected:
    TOGLAV_pp_dm(TNKDm& dm, const QString& frxName, oglav::pp::Organization org);
    // Declares a text column of the given width and an amount column (two decimals).
    void addText(const QString& name, int width);
    void addAmount(const QString& name);
    // Field index of a calculated column, looked up once per layout.
    int target(int slot) const { return m_targets[size_t(slot)]; }
    virtual void calc(fb::DataSet& d, int row, const oglav::pp::PrintEntry& p) = 0;

    oglav::pp::Organization m_org;

private:
    void calcRow(fb::DataSet& d, int row);

    report::DataSetPtr m_frx;
    oglav::pp::PrintEntryReader m_reader;
    QStringList m_names;
    std::vector<int> m_targets;
    int m_fieldCount = -1;
};

// The books of one family; the edition decides the rate columns amounts are printed in.
class TOGLAV_pp_book_dm : public TOGLAV_pp_dm {
public:
    oglav::pp::BookEdition edition() const { return m_edition; }

protected:
    TOGLAV_pp_book_dm(TNKDm& dm, const QString& frxName, oglav::pp::BookEdition edition,
                      oglav::pp::Organization org);
    void calc(fb::DataSet& d, int row, const oglav::pp::PrintEntry& p) override;

private:
    oglav::pp::BookEdition m_edition;
    oglav::pp::book::Family m_family;
};

// The sales and purchase books of 26.05.2009.
class TOGLAV_pp_KNIGA_dm : public TOGLAV_pp_book_dm {
public:
    TOGLAV_pp_KNIGA_dm(TNKDm& dm, oglav::pp::Organization org);
    fb::DataSet& qPR_KNIGA() const { return q(); }
};

// The books of 26.12.2011.
class TOGLAV_pp_KNIGA11_dm : public TOGLAV_pp_book_dm {
public:
    TOGLAV_pp_KNIGA11_dm(TNKDm& dm, oglav::pp::Organization org);
    fb::DataSet& qPR_KNIGA11() const { return q(); }
};

// The books of 30.07.2014 and every later edition (2017, 2021, 2026).
class TOGLAV_pp_KNIGA14_dm : public TOGLAV_pp_book_dm {
public:
    TOGLAV_pp_KNIGA14_dm(TNKDm& dm, oglav::pp::BookEdition edition, oglav::pp::Organization org);
    fb::DataSet& qPR_KNIGA14() const { return q(); }
};

class TOGLAV_pp_journal_dm : public TOGLAV_pp_dm {
protected:
    TOGLAV_pp_journal_dm(TNKDm& dm, const QString& frxName, oglav::pp::journal::Family family,
                         oglav::pp::Organization org);
    void calc(fb::DataSet& d, int row, const oglav::pp::PrintEntry& p) override;

private:
    oglav::pp::journal::Family m_family;
};

// The journal of 26.12.2011.
class TOGLAV_pp_JURNA_dm : public TOGLAV_pp_journal_dm {
public:
    TOGLAV_pp_JURNA_dm(TNKDm& dm, oglav::pp::Organization org);
    fb::DataSet& qPR_JURNA() const { return q(); }
};

// The journal of 30.07.2014 and later.
class TOGLAV_pp_JURNA14_dm : public TOGLAV_pp_journal_dm {
public:
    TOGLAV_pp_JURNA14_dm(TNKDm& dm, oglav::pp::Organization org);
    fb::DataSet& qPR_JURNA14() const { return q(); }
};

// The list of issued invoices (PR_SF_LST) and their lines (PR_SF_DOK), joined in the report by NMR.
class TOGLAV_pp_SF_LST_dm : public TdmBase {
public:
    TOGLAV_pp_SF_LST_dm(TNKDm& dm, oglav::pp::Organization org);
    ~TOGLAV_pp_SF_LST_dm() override;
    fb::DataSet& qPR_SF_LST() const { return q(); }
    fb::DataSet& qPR_SF_DOK() const { return *m_lines; }
    report::DataSetPtr frxPR_SF_LST() const { return m_frxList; }
    report::DataSetPtr frxPR_SF_DOK() const { return m_frxLines; }
    void Open(const QDate& dt1, const QDate& dt2, const QString& klien, std::optional<int> sts);

private:
    void calcInvoice(fb::DataSet& d, int row);
    void calcLine(fb::DataSet& d, int row);

    oglav::pp::Organization m_org;
    std::unique_ptr<fb::DataSet> m_lines;
    report::DataSetPtr m_frxList, m_frxLines;
    oglav::pp::PrintEntryReader m_reader;
    QHash<qint64, bool> m_advance; // the invoices' keys, and whether each is an advance invoice
    std::vector<int> m_invoiceTargets, m_lineTargets;
    std::array<int, 12> m_lineFields{};
};
