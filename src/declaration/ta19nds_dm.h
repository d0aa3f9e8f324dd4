#pragma once
#include "a19nds_calc.h"
#include "a19ndsh_lines.h"

#include "core/tdmbase.h"
#include "report/dataset.h"

#include <QDate>

#include <memory>
#include <optional>

// The data module of the declaration in the form used from 2019: the declaration row with its calculated
// lines (totals, section markers, file names), the section list, the blocks of sections 2 to 7, the lines of
// sections 8 to 12 with their sources and print view, and the code table of operations. The declaration list
// creates it; every window of a declaration of this form works on that one instance.
namespace decl {
struct FormDescription;
}

class TA19NDS_dm : public TdmBase {
public:
    explicit TA19NDS_dm(TNKDm& dm);
    // The data module of another form: the same data sets over that form's tables.
    TA19NDS_dm(TNKDm& dm, const decl::FormDescription& form);
    ~TA19NDS_dm() override;

    const decl::FormDescription& form() const { return m_form; }
    fb::DataSet& qA19NDS() const { return q(); }
    fb::DataSet& qA19NDS_DOC() const { return *m_doc; }
    fb::DataSet& qA19NDSA() const { return *m_a; }
    fb::DataSet& qA19NDSB() const { return *m_b; }
    fb::DataSet& qA19NDSC() const { return *m_c; }
    fb::DataSet& qA19NDSD() const { return *m_d; }
    fb::DataSet& qA19NDSE() const { return *m_e; }
    fb::DataSet& qA19NDSEA() const { return *m_ea; }
    fb::DataSet& qA19NDSF() const { return *m_f; }
    fb::DataSet& qA19NDSG() const { return *m_g; }
    fb::DataSet& qA19NDSH() const { return *m_h; }
    fb::DataSet& qA19NDSH_SRC() const { return *m_src; }
    fb::DataSet& qP_A19NDSH() const { return *m_ph; }
    fb::DataSet& qA19NDS_V_OPER() const { return *m_oper; }
    report::DataSetPtr frxA19NDS() const { return m_frx; }
    report::DataSetPtr frxP_A19NDSH() const { return m_frxLines; }

    // Opens the declaration row of a key (none when there is no such declaration).
    void OpenDeclaration(qint64 nmr);
    // The stored columns of the current row (the edited values while it is edited).
    decl::RowValues CurrentValues() const;
    // The sums of the blocks and the lines of a declaration, read from the database.
    decl::DeclSums ReadSums(qint64 nmr) const;

    // Inserts a new declaration row for a period: cleared, with a new key, the date, the year and the
    // period; the title page's new-row step fills the rest.
    void InsertNew(const QString& god, const QString& per, const QDate& date);
    // The title page's new-row step on the row being inserted: the taxpayer copied from the organization,
    // the tax offices from its INN, the place of filing by its kind, the next correction number.
    void NewRowStep();
    // One more than the highest correction number of the year and period, 0 for the first declaration.
    int NextCorrection(const QString& god, const QString& per) const;

    // Forms the report of the open declaration: eight new file identifiers and STS "*". Returns the refusal
    // when it is already formed.
    std::optional<QString> Form();
    // Dissolves it: STS empty; refused while the tax office's acceptance is marked ("Принято в ИФНС").
    std::optional<QString> Dissolve();

    // A new file identifier: a GUID in upper case without braces.
    static QString NewFileId();

    // The organization the lines name in place of a tax agent's counterparty, read again whenever the lines
    // or their print view are opened.
    const oglav::pp::Organization& LineOrganization();

private:
    const decl::FormDescription& m_form;
    void calcDeclaration(fb::DataSet& d, int row);
    void calcLine(fb::DataSet& d, int row, bool print);

    std::unique_ptr<fb::DataSet> m_doc, m_a, m_b, m_c, m_d, m_e, m_ea, m_f, m_g, m_h, m_src, m_ph, m_oper;
    report::DataSetPtr m_frx, m_frxLines;
    struct Detail;
    std::unique_ptr<Detail> m_detail;
    // The sums of the open declaration, read on every read of the row and kept while it is edited.
    std::optional<std::pair<qint64, decl::DeclSums>> m_sums;
    std::optional<oglav::pp::Organization> m_org;
    struct LineCalc;
    std::unique_ptr<LineCalc> m_lineCalc;
};

// The data module of the 2019 form while the declaration list exists.
extern TA19NDS_dm* A19NDS_dm;

// The data module of the 2015–2018 form: the data sets of the 2019 one over the tables A15NDS… (its data sets
// are named qA15NDS … where the program names them), with the calculations of that form.
class TA15NDS_dm : public TA19NDS_dm {
public:
    explicit TA15NDS_dm(TNKDm& dm);
    ~TA15NDS_dm() override;
};
extern TA15NDS_dm* A15NDS_dm;

// A data module of a form: the 2015–2018 one for its form, else the 2019 one.
std::unique_ptr<TA19NDS_dm> MakeDeclarationModule(TNKDm& dm, const decl::FormDescription& form);
// The data module of the form a declaration is kept in (by its key), the declaration opened in it.
std::unique_ptr<TA19NDS_dm> OpenDeclarationModule(TNKDm& dm, qint64 nmr);

namespace decl {
// The program's message of a refusal raised by the declaration's tables ("Сформирован отчет", "Принято в
// ИФНС"), or nothing for another error.
std::optional<QString> RefusalMessage(const std::exception& e);
} // namespace decl
