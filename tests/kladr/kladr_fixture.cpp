/*
 * Writes the tests' sample classifier as dBase tables with shapelib. Places and Streets return
 * fixed rows, and WriteSample passes each set to WriteDbf with the matching table name. WriteDbf
 * lays out the fields of the chosen table and writes every row: names and abbreviations go through
 * cp866 via iconv, and codes and postcodes go in as Latin-1. The other columns get the same
 * constants in every row. The finished file is then renamed to the exact path asked for.
 */
#include "kladr_fixture.h"

#include <QDir>
#include <QFile>

#include <shapefil.h>

#include <iconv.h>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace kladrtest {
namespace {
// Converts UTF-8 to code page 866. CP866 is one byte per character and every UTF-8 character is at
// least one byte, so a buffer of the UTF-8 size plus one always has room.
std::string cp866(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    iconv_t cd = iconv_open("CP866", "UTF-8");
    std::string out(size_t(utf8.size()) + 1, '\0');
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char* o = out.data();
    size_t outLeft = out.size();
    // iconv returns size_t(-1) when a character has no CP866 form. The caller then gets an
    // exception instead of a truncated name.
    const size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (rc == size_t(-1))
        throw std::runtime_error("no code page 866 for " + text.toStdString());
    // Cuts the unused tail. For "Ленина", UTF-8 has 12 bytes, so the buffer is 13; 6 bytes are
    // written, outLeft is 7, and the result is resized to 6.
    out.resize(out.size() - outLeft);
    return out;
}
} // namespace

void WriteDbf(const QString& path, bool streets, const QList<Row>& rows) {
    // The folder must exist before shapelib can create the file in it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // LDID 101: code page 866, as the published files say of themselves.
    DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/101");
    if (!h)
        throw std::runtime_error("cannot create " + path.toStdString());
    DBFAddField(h, "NAME", FTString, 40, 0);
    DBFAddField(h, "SOCR", FTString, 10, 0);
    // Place codes have 13 characters and street codes 17, as in the rows of Places and Streets.
    DBFAddField(h, "CODE", FTString, streets ? 17 : 13, 0);
    DBFAddField(h, "INDEX", FTString, 6, 0);
    DBFAddField(h, "GNINMB", FTString, 4, 0);
    DBFAddField(h, "UNO", FTString, 4, 0);
    DBFAddField(h, "OCATD", FTString, 11, 0);
    if (!streets)
        DBFAddField(h, "STATUS", FTString, 1, 0);
    for (int i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        // Field indexes follow the order of the DBFAddField calls above. STATUS, at index 7,
        // exists only in the places table.
        DBFWriteStringAttribute(h, i, 0, cp866(r.name).c_str());
        DBFWriteStringAttribute(h, i, 1, cp866(r.socr).c_str());
        DBFWriteStringAttribute(h, i, 2, r.code.toLatin1().constData());
        DBFWriteStringAttribute(h, i, 3, r.index.toLatin1().constData());
        DBFWriteStringAttribute(h, i, 4, "7801");
        DBFWriteStringAttribute(h, i, 5, "");
        DBFWriteStringAttribute(h, i, 6, "40000000000");
        if (!streets)
            DBFWriteStringAttribute(h, i, 7, "0");
    }
    DBFClose(h);
    // shapelib names the file with a small ".dbf"; the published files have capitals.
    const QString made = QFileInfo(path).path() + u'/' + QFileInfo(path).completeBaseName() + u".dbf"_s;
    if (made != path) {
        QFile::remove(path);
        QFile::rename(made, path);
    }
}

// Thirteen-digit codes whose last two digits are the actuality. Ленинград ends in 51 and so is
// outdated; Испорченная has a letter in its code. Of the 11 rows, 9 are current places.
QList<Row> Places() {
    return {
        {u"Санкт-Петербург"_s, u"г"_s, u"7800000000000"_s, u"190000"_s},
        {u"Ленинград"_s, u"г"_s, u"7800000000051"_s, u"190000"_s}, // an old name, no longer current
        {u"Зеленогорск"_s, u"г"_s, u"7800000200000"_s, u"197720"_s},
        {u"Дер'ябино"_s, u"д"_s, u"7800000300000"_s, u"197721"_s},
        {u"Курортный"_s, u"р-н"_s, u"7800100000000"_s, u""_s},
        {u"Адмиралтейский"_s, u"р-н"_s, u"7800200000000"_s, u""_s},
        // A settlement of the district named like the district's town, listed before the town by its code.
        {u"Сестрорецк"_s, u"п"_s, u"7800100000200"_s, u"197709"_s},
        {u"Сестрорецк"_s, u"г"_s, u"7800100100000"_s, u"197701"_s},
        {u"Тарховка"_s, u"п"_s, u"7800100100100"_s, u"197706"_s},
        {u"Московская"_s, u"обл"_s, u"5000000000000"_s, u""_s},
        {u"Испорченная"_s, u"г"_s, u"78O0100100000"_s, u""_s}, // a letter O in the code
    };
}

// Seventeen-digit codes; the second row's actuality is 01, so four of the five streets are
// current.
QList<Row> Streets() {
    return {
        {u"Невский"_s, u"пр-кт"_s, u"78000000000000100"_s, u"191025"_s},
        {u"Проспект 25-го Октября"_s, u"пр-кт"_s, u"78000000000000101"_s, u"191025"_s}, // not current
        {u"Ёлочная"_s, u"ул"_s, u"78000002000000100"_s, u"197720"_s},
        {u"Ленина"_s, u"ул"_s, u"78001001000000100"_s, u"197701"_s},
        {u"Приморское"_s, u"ш"_s, u"78001001000000200"_s, u"197706"_s},
    };
}

// Both tables go into the same folder, under the capitalised names the loader reads.
void WriteSample(const QString& dir) {
    WriteDbf(dir + u"/KLADR.DBF"_s, false, Places());
    WriteDbf(dir + u"/STREET.DBF"_s, true, Streets());
}

} // namespace kladrtest
