#pragma once
#include "oglav_display.h"
#include "oglav_reader.h"

#include "core/tdmbase.h"
#include "report/dataset.h"

#include <QDate>

#include <memory>
#include <optional>

// The register data module: the register list (qOGLAV) and the rows of one additional sheet (qDOPLI),
// both over OGLAV_SEL with OGLAV_REF for one entry, the statements that write OGLAV, and the display
// columns of every mode. Each register window creates its own and frees it when it closes.
namespace fb {
class Statement;
}

class TOGLAV_dm : public TdmBase {
public:
    explicit TOGLAV_dm(TNKDm& dm);
    ~TOGLAV_dm() override;

    fb::DataSet& qOGLAV() const { return q(); }
    fb::DataSet& qDOPLI() const { return *m_dopli; }
    // qOGLAV for report templates, calculated columns included.
    report::DataSetPtr frxOGLAV() const { return m_frx; }

    // The seven parameters of OGLAV_SEL; a null date, an empty counterparty and no mark or sheet leave
    // that filter out.
    static void SetParams(fb::DataSet& ds, const QString& oper, const QDate& dt1 = {}, const QDate& dt2 = {},
                          const QString& klien = {}, std::optional<int> sts = {},
                          std::optional<qint64> ndl = {}, int knam = 0);
    // The same parameters for a statement over SelectSql() that reads the rows one by one.
    static void SetParams(fb::Statement& st, const QString& oper, const QDate& dt1 = {},
                          const QDate& dt2 = {}, const QString& klien = {}, std::optional<int> sts = {},
                          std::optional<qint64> ndl = {}, int knam = 0);
    // The selection of every register list, book and sheet: OGLAV_SEL with its seven parameters.
    static const QString& SelectSql();
    // The next free number of an issued invoice for the date (OGLAV_NXT), committed at once so that no
    // other user is given it.
    QString NextNumber(const QDate& date);
    // Exchanges the numbers of two entries with their lines and sheet rows (OGLAV_CHNMR); on failure
    // neither entry changes.
    void ChangeNumbers(qint64 nmr1, qint64 nmr2);

private:
    void calc(fb::DataSet& d, int row, bool sheetRows);

    std::unique_ptr<fb::DataSet> m_dopli;
    report::DataSetPtr m_frx;
    oglav::EntryReader m_readOglav, m_readDopli;
    // Field index of each display column in the two data sets, looked up once per layout.
    struct Targets {
        int fieldCount = -1;
        std::array<int, oglav::DisplayCount> index{};
    } m_targetsOglav, m_targetsDopli;
};

// The record object of a register entry: the written columns of the current row, null staying null.
class TOGLAV : public TqBase {
public:
    explicit TOGLAV(const fb::DataSet& ds);
};

// The register data module of the open register window.
extern TOGLAV_dm* OGLAV_dm;
