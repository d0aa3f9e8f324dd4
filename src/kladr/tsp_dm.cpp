/*
 * Gives the address card the classifier database. It holds a connection of its own, opened by
 * OpenClassifier. It holds the two data sets the pick lists open through KLADR_SEL and STREET_SEL.
 * It also answers the single-row lookups the address check calls. Until OpenClassifier succeeds,
 * every lookup answers none. KladrLevel turns a level and a parent code into the three KLADR_SEL
 * parameters, and the name lookup reuses them, so the lists and the check agree on what a level
 * holds.
 */
#include "tsp_dm.h"

#include "core/nkdm.h"
#include "fb/charset.h"
#include "fb/statement.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

TKLADR::TKLADR(const fb::DataSet& ds) : TqBase(ds, {u"COD"_s, u"NAM"_s, u"IND"_s}) {}

TSTREET::TSTREET(const fb::DataSet& ds) : TqBase(ds, {u"COD"_s, u"NAM"_s, u"IND"_s}) {}

namespace kladr {
// cod is the prefix, cod2 a LIKE pattern where each "_" is one digit, and cod3 the parent's own
// row to leave out. For level 2 under "78" the pattern is "78___000000" and "78000000000" is
// excluded, so only districts match. Any other level gives the parent code itself and an empty
// cod3.
LevelParams KladrLevel(int level, const QString& parent) {
    switch (level) {
    case 2:
        return {parent, parent + u"___000000"_s, parent + u"000000000"_s};
    case 3:
        return {parent, parent + u"___000"_s, parent + u"000000"_s};
    case 4:
        return {parent, parent + u"___"_s, parent + u"000"_s};
    default:
        return {parent, parent, QString()};
    }
}
} // namespace kladr

// m_dbSpr is declared before the transaction and the data sets, so it already exists when they are
// made on it.
Tsp_dm::Tsp_dm(TNKDm& nk)
    : m_nk(nk), m_trWriteSpr(std::make_unique<fb::Transaction>(m_dbSpr, fb::Transaction::Write)),
      m_qKLADR(std::make_unique<fb::DataSet>(m_dbSpr, *m_trWriteSpr)),
      m_qSTREET(std::make_unique<fb::DataSet>(m_dbSpr, *m_trWriteSpr)) {
    m_qKLADR->selectSql = u"select COD, NAM, IND from KLADR_SEL(:COD_, :COD2_, :COD3_)"_s;
    m_qKLADR->keyField = u"COD"_s;
    m_qSTREET->selectSql = u"select COD, NAM, IND from STREET_SEL(:COD_)"_s;
    m_qSTREET->keyField = u"COD"_s;
}

// The data sets are closed before the rollback and detach; errors are swallowed so the destructor
// never throws.
Tsp_dm::~Tsp_dm() {
    m_qKLADR->close();
    m_qSTREET->close();
    try {
        m_trWriteSpr->rollback();
        m_dbSpr.detach();
    } catch (const fb::Error&) {
    }
}

QString Tsp_dm::ClassifierPath(const TNKDm& nk) {
    return nk.SpravDir() + u"/kladr.fdb"_s;
}

// Each call starts over (closing, rolling back and detaching first), so calling it again after a
// new load attaches to the new file.
bool Tsp_dm::OpenClassifier() {
    m_loaded = false;
    m_qKLADR->close();
    m_qSTREET->close();
    try {
        m_trWriteSpr->rollback();
        m_dbSpr.detach();
        const fb::ConnectParams params = m_nk.connectParams(ClassifierPath(m_nk));
        // The embedded engine would make nothing of a missing file but an error: no need to ask it.
        if (params.embedded && !QFileInfo::exists(params.path))
            return false;
        m_dbSpr.attach(params);
        // Another database in the classifier's place is no classifier.
        fb::Statement probe(m_dbSpr.readTransaction(), u"select first 1 COD from KLADR"_s);
        probe.open();
        probe.close();
        fb::Statement streets(m_dbSpr.readTransaction(), u"select first 1 COD from STREET"_s);
        streets.open();
        streets.close();
        m_loaded = true;
    } catch (const fb::Error&) {
        try {
            m_dbSpr.detach();
        } catch (const fb::Error&) {
        }
    }
    return m_loaded;
}

void Tsp_dm::SetKladrLevel(int level, const QString& parent) {
    const kladr::LevelParams p = kladr::KladrLevel(level, parent);
    m_qKLADR->setParam(u"COD_"_s, p.cod);
    m_qKLADR->setParam(u"COD2_"_s, p.cod2);
    m_qKLADR->setParam(u"COD3_"_s, p.cod3);
}

void Tsp_dm::SetStreetPlace(const QString& place) {
    m_qSTREET->setParam(u"COD_"_s, place);
}

// Returns the first row only, with COD, NAM and IND as columns 0 to 2; none when the classifier is
// not loaded or no row matches.
std::optional<kladr::Place> Tsp_dm::first(const QString& sql,
                                          const QList<std::pair<QString, fb::Value>>& params) {
    if (!m_loaded)
        return std::nullopt;
    fb::Statement st(m_dbSpr.readTransaction(), sql);
    for (const auto& [name, value] : params)
        st.set(name, value);
    st.open();
    std::optional<kladr::Place> out;
    if (st.fetch())
        out = kladr::Place{st.value(0).toString(), st.value(1).toString(), st.value(2).toString()};
    st.close();
    return out;
}

std::optional<kladr::Place> Tsp_dm::FindKladr(const QString& code) {
    return first(u"select first 1 COD, NAM, IND from KLADR where COD = :COD"_s, {{u"COD"_s, code}});
}

std::optional<kladr::Place> Tsp_dm::FindStreet(const QString& code) {
    return first(u"select first 1 COD, NAM, IND from STREET where COD = :COD"_s, {{u"COD"_s, code}});
}

namespace {
// A name no row can have: longer than the column, or with a letter the classifier's code page lacks.
bool unheardOf(const QString& name) {
    // Such a name is answered with none without running a query.
    return name.size() > 51 || !fb::fitsWin1251(name);
}
} // namespace

std::optional<kladr::Place> Tsp_dm::FindKladrByName(const QString& prefix, const QString& name) {
    if (unheardOf(name))
        return std::nullopt;
    // A name is looked for on the level below the prefix only: a settlement named like the city it lies in is
    // not the city, and the region itself is no district of its own.
    const int level = prefix.size() == 2 ? 2 : prefix.size() == 5 ? 3 : prefix.size() == 8 ? 4 : 0;
    const kladr::LevelParams p =
        level ? kladr::KladrLevel(level, prefix) : kladr::LevelParams{prefix, prefix + u'%', QString()};
    // Ordering by COD makes the lowest code win when several rows share a name.
    return first(
        u"select first 1 COD, NAM, IND from KLADR where NAMU = :NAMU and COD starting with :COD_ "
        u"and COD like :COD2_ and COD <> :COD3_ order by COD"_s,
        {{u"NAMU"_s, kladr::NameKey(name)}, {u"COD_"_s, p.cod}, {u"COD2_"_s, p.cod2}, {u"COD3_"_s, p.cod3}});
}

std::optional<kladr::Place> Tsp_dm::FindStreetByName(const QString& prefix, const QString& name) {
    if (unheardOf(name))
        return std::nullopt;
    // CheckAddress passes the place's 11 digits, so only that place's streets can match.
    return first(u"select first 1 COD, NAM, IND from STREET where NAMU = :NAMU and COD starting with :COD_ "
                 u"order by COD"_s,
                 {{u"NAMU"_s, kladr::NameKey(name)}, {u"COD_"_s, prefix}});
}
