#pragma once
#include "kladr/tsp_dm.h"
#include "refbooks/ui/tfmrefbook.h"

#include <memory>

// What the classifier's two lists share: caption "  Справочник", placed against the main window's right edge,
// read only, Enter or a double click choosing, opened on the initial name in any letter case.
class TfmSpr : public TfmRefBook {
    Q_OBJECT
protected:
    TfmSpr(Tsp_dm& sp, QWidget* parent, int width);
    // Opens the data set (when the classifier is loaded) on the row named `initialName`.
    void StartOnClassifier(fb::DataSet& data, const QString& initialName);

    Tsp_dm& m_sp;
};

// The places of one level under a parent: 2 districts, 3 cities, 4 settlements, 6 the place itself with its
// postcode.
class Tsp_KLADR_fm : public TfmSpr {
    Q_OBJECT
public:
    Tsp_KLADR_fm(Tsp_dm& sp, QWidget* parent, int level, const QString& initialName, const QString& parent_);

protected:
    std::unique_ptr<TqBase> MakeRecord() override;
};

// The streets of a place: mode 5 their names, 6 with their postcodes.
class Tsp_STREET_fm : public TfmSpr {
    Q_OBJECT
public:
    Tsp_STREET_fm(Tsp_dm& sp, QWidget* parent, int mode, const QString& initialName, const QString& place);

protected:
    std::unique_ptr<TqBase> MakeRecord() override;
};

// A place chosen from the list of a level under the parent code; none when left with Esc.
std::unique_ptr<TKLADR> SelectKladr(Tsp_dm& sp, QWidget* owner, int level, const QString& initialName,
                                    const QString& parentCode);
// A street of the place chosen from its list; none when left with Esc.
std::unique_ptr<TSTREET> SelectStreet(Tsp_dm& sp, QWidget* owner, int mode, const QString& initialName,
                                      const QString& placeCode);
