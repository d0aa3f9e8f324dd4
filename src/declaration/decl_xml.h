#pragma once
#include "a19nds_calc.h"
#include "a19ndsh_export.h"
#include "xml_writer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace decl {

// An electronic format of the declaration (ВерсФорм) and how its files differ from those of 5.10. The
// 2015–2018 form's formats (5.04, 5.05) read that form's tables through the same writer.
struct XmlFormat {
    QString version;
    // 5.04, 5.05: the 2015–2018 form: section 3 by the rates 18 % and 10 % with its corrections by rate
    // (lines 105 to 108), appendix 1 to section 3 from its own columns (P010, P030 … P070, year rows P080nn1
    // …), no НалИсчРозн, no 20 % amounts.
    bool form2015 = false;
    bool okved = false;            // 5.04 to 5.06: СвНП carries ОКВЭД
    bool investmentSign = true;    // 5.07 on: СумУплНП carries ПризнСЗПК
    bool rate20 = true;            // 5.06 on: the 20 % amounts of sections 9 and 9.1
    bool customsAttribute = false; // 5.04: the customs declaration as the line's НомТД, no РегНомТД
    // ПризнСвед and the books' totals in the section files: in 5.04 too, whose schemas require the purchase
    // books' totals and ПризнСвед of a correction.
    bool sectionMarks = true;
    // 5.04: appendix 1 to section 3 describes real estate (НаимНедв …) with its address (АдрМННед).
    bool realEstate = false;
    // 5.04: the corrections of sections 4 and 6 are named by their operation codes (СумОпер1010447 …).
    bool codedCorrections = false;
    // 5.04: the journals as its schemas have them: section 10 without the payment document, its
    // СвПосрДеят with the invoice received from the seller and, on a correction invoice, without the
    // invoice's totals; section 11 with the kind of deal (КодВидСд).
    bool journals504 = false;
    // 5.04: the rules of its schemas on attributes that go together (a rate's value with its tax, one of a
    // pair of totals at least, the INN and KPP of a reorganized organization but for a liquidation), and
    // the divisions of appendix 2 to section 3 in one СумВычИн.
    bool pairedAttributes = false;
    // The tax service's schemas of the format's files, by their place among the eight file names (empty
    // where none is at hand): the export checks every file it writes against its schema.
    QStringList schemas;
};
// The formats "5.04" … "5.10"; null for another text.
const XmlFormat* FindXmlFormat(const QString& version);

// A section of lines and its file: its code ("kp" … "ff"), the number the program shows ("8" … "12"), the
// marker and flag columns of the declaration row, its file's place among the eight file names, and the
// names the files give it.
struct SectionFile {
    QString code;
    QString number;
    QString marker;      // R080_Z …
    QString flag;        // R080P001 …: "1" when the section has no lines
    int fileIndex;       // in FileNameColumns
    std::string index;   // Индекс
    xml::Name sign;      // ПризнСвед8 …
    xml::Name book;      // КнигаПокуп …; empty for section 12
    xml::Name line;      // КнПокСтр …
    xml::Name reference; // the main file's reference to the file: КнигаПокуп … ВыстСчФ_173.5
    xml::Name refAttribute; // НаимКнПок …
    xml::Name mainSign;     // ПризнНал8 …
};
// Sections 8, 8.1, 9, 9.1, 10, 11, 12 in the order of their files.
const QList<SectionFile>& SectionFiles();

// What the files of one declaration are written from: the declaration row with its calculated columns (by
// name, as the data set shows them) and the blocks of sections 2 to 7 as their procedures return them. The
// lines of sections 8 to 12 are not held: a LineSource hands them over one at a time.
struct ExportSnapshot {
    RowValues row;
    QList<RowValues> a, b, c, d, f, g;
    struct Period {
        RowValues period;
        QList<RowValues> operations;
    };
    QList<Period> e;
};

// The lines of a section ("kp" … "ff"), in the order of the section's procedure, one at a time.
class LineSource {
public:
    virtual ~LineSource() = default;
    virtual void Read(const QString& section, const std::function<void(const StoredLine&)>& each) = 0;
};

// Lines held in memory by section code.
class MemoryLines : public LineSource {
public:
    QHash<QString, QList<StoredLine>> lines;
    void Read(const QString& section, const std::function<void(const StoredLine&)>& each) override;
};

// The main file (title page, sections 1 to 7, the references to the section files). Throws ExportError
// naming the place and the field when a required value is missing or cannot be written.
void WriteMainFile(xml::Writer& w, const XmlFormat& format, const ExportSnapshot& s);
// One section file; returns the number of lines written.
qint64 WriteSectionFile(xml::Writer& w, const XmlFormat& format, const ExportSnapshot& s,
                        const SectionFile& section, LineSource& lines);

} // namespace decl
