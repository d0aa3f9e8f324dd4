#pragma once
#include "fb/value.h"

#include <QList>
#include <QString>

#include <memory>

// The periods a declaration is made for: the four quarters and the twelve months, each with its code, the
// code used instead when the declaration is filed at reorganization or liquidation, and its names.
class TANDS_V_PER {
public:
    QString year; // filled by the period chooser only
    int MS1 = 0;  // first month
    int MS2 = 0;  // last month
    QString PER;
    QString LIKV;
    QString NAM;
    QString NAMS;

    // The sixteen periods: the quarters first, then the months.
    static const QList<TANDS_V_PER>& Table();
    // The period of a code (a string value), or nothing when the code is not in the table.
    static std::unique_ptr<TANDS_V_PER> Find(const fb::Value& code);
};

namespace decl {

// " 1кв : 2019", and for a correction " 1кв : 2019 . 001" (the list's period column); the year alone when the
// period code is unknown.
QString PeriodListText(const QString& per, const QString& god, int kor);
// "1кв : 2019" (the declaration's own period text); the year alone when the code is unknown.
QString PeriodText(const QString& per, const QString& god);

} // namespace decl
