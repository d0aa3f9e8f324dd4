#pragma once
// The tests' own classifier: small published files written with shapelib in code page 866, and the database
// the loader makes of them.
#include <QList>
#include <QString>

namespace kladrtest {

struct Row {
    QString name, socr, code, index;
};

// A dBase file of the published layout (KLADR.DBF when `streets` is false, STREET.DBF otherwise), its text in
// code page 866.
void WriteDbf(const QString& path, bool streets, const QList<Row>& rows);

// The places of the tests (codes with their two digits of actuality).
QList<Row> Places();
QList<Row> Streets();
// KLADR.DBF and STREET.DBF of the tests into `dir`.
void WriteSample(const QString& dir);

} // namespace kladrtest
