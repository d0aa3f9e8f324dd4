#pragma once
#include "address.h"

#include "core/tdmbase.h"
#include "fb/connection.h"
#include "fb/dataset.h"
#include "fb/transaction.h"

#include <memory>

class TNKDm;

// A place of the classifier as its list hands it out: COD, NAM, IND.
class TKLADR : public TqBase {
public:
    explicit TKLADR(const fb::DataSet& ds);
};

// A street of the classifier as its list hands it out: COD, NAM, IND.
class TSTREET : public TqBase {
public:
    explicit TSTREET(const fb::DataSet& ds);
};

namespace kladr {
// The parameters of KLADR_SEL for the places of a level under a parent: 2 the districts of a region (2
// digits), 3 the cities of a district (5), 4 the settlements of a city (8), 6 the place itself (11).
struct LevelParams {
    QString cod, cod2, cod3;
};
LevelParams KladrLevel(int level, const QString& parent);
} // namespace kladr

// The address classifier: its own connection to kladr.fdb in the classifier folder, opened in the mode,
// on the server and with the login of the working database, and only read. Without the classifier (no file,
// no server, another file) nothing is loaded and nothing is said: the address card works without it.
class Tsp_dm : public kladr::Classifier {
public:
    explicit Tsp_dm(TNKDm& nk);
    ~Tsp_dm() override;
    Tsp_dm(const Tsp_dm&) = delete;
    Tsp_dm& operator=(const Tsp_dm&) = delete;

    // The classifier's database file: the classifier folder of the configuration + "/kladr.fdb".
    static QString ClassifierPath(const TNKDm& nk);

    TNKDm& nk() const { return m_nk; }
    fb::Connection& dbSpr() { return m_dbSpr; }
    // Connects (again); returns whether the classifier is loaded.
    bool OpenClassifier();
    bool loaded() const override { return m_loaded; }

    // The lists' data sets: the places of a level under a parent (KLADR_SEL), the streets of a place
    // (STREET_SEL). Set the parameters, then open.
    fb::DataSet& qKLADR() { return *m_qKLADR; }
    fb::DataSet& qSTREET() { return *m_qSTREET; }
    void SetKladrLevel(int level, const QString& parent);
    void SetStreetPlace(const QString& place);

    std::optional<kladr::Place> FindKladr(const QString& code) override;
    std::optional<kladr::Place> FindStreet(const QString& code) override;
    std::optional<kladr::Place> FindKladrByName(const QString& prefix, const QString& name) override;
    std::optional<kladr::Place> FindStreetByName(const QString& prefix, const QString& name) override;

private:
    std::optional<kladr::Place> first(const QString& sql, const QList<std::pair<QString, fb::Value>>& params);

    TNKDm& m_nk;
    fb::Connection m_dbSpr;
    std::unique_ptr<fb::Transaction> m_trWriteSpr;
    std::unique_ptr<fb::DataSet> m_qKLADR, m_qSTREET;
    bool m_loaded = false;
};
