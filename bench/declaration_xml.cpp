// The xml part of bench_declaration: the section 9 file of a large organization (200,000 lines by default)
// written by the declaration's writer, against writing the same bytes with a plain buffered write.
#include "bench_declaration.h"

#include "declaration/decl_xml.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

using namespace Qt::Literals::StringLiterals;

namespace {

// A thousand different lines of a sales book, handed out again and again: what the writer does with a line
// does not depend on where it came from, and the memory shows what the writer itself holds.
class CycledLines : public decl::LineSource {
public:
    explicit CycledLines(qint64 count) : m_count(count) {
        for (int i = 0; i < 1000; ++i) {
            decl::StoredLine l;
            l.oper = i % 50 == 0 ? u"ra"_s : u"rb"_s;
            l.dokF = u"Р-"_s + QString::number(100000 + i * 7);
            l.datF = QDate(2024, 10, 1).addDays(i % 90);
            l.klic = i % 10 == 0 ? u"ip"_s : u"ul"_s;
            l.kinn = i % 10 == 0 ? u"7709"_s + QString::number(10000000 + i)
                                 : u"77"_s + QString::number(10000000 + i);
            l.kkpp = i % 10 == 0 ? QString() : u"770101001"_s;
            l.opera = u"01"_s;
            if (i % 20 == 0)
                l.gtd = u"10702010/120824/00"_s + QString::number(10000 + i);
            if (i % 3 == 0) {
                l.dokO = QString::number(500 + i);
                l.datO = l.datF.addDays(-2);
            }
            const core::Money value = core::Money::fromKopecks(100000 + i * 1234);
            l.r.sto20 = value;
            l.r.nal20 = value.mulDiv(20, 100);
            l.r.nal = l.r.nal20;
            l.r.sum = l.r.sto20 + l.r.nal20;
            m_pool.append(l);
        }
    }
    void Read(const QString&, const std::function<void(const decl::StoredLine&)>& each) override {
        for (qint64 n = 0; n < m_count; ++n)
            each(m_pool[int(n % m_pool.size())]);
    }

private:
    qint64 m_count;
    QList<decl::StoredLine> m_pool;
};

// Seconds of processor time the process has had (every thread of it): on a shared machine a figure that
// a busy neighbour does not spoil.
double processSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

decl::ExportSnapshot declaration() {
    decl::ExportSnapshot s;
    s.row = decl::RowValues({{u"IFNS1"_s, u"7701"_s},
                             {u"IFNS2"_s, u"7701"_s},
                             {u"INN"_s, u"7701234567"_s},
                             {u"KPP"_s, u"770101001"_s},
                             {u"LIC"_s, u"ul"_s},
                             {u"DAT"_s, QDate(2025, 1, 20)},
                             {u"F3090"_s, u"B0000000-0000-0000-0000-000000000090"_s},
                             {u"KOR"_s, qint64(0)},
                             {u"R090_Z"_s, u"*"_s},
                             {u"R090P230"_s, fb::Value(fb::Scaled{123456789012, 2})},
                             {u"R090P260"_s, fb::Value(fb::Scaled{24691357802, 2})}});
    return s;
}

int run(const QStringList& args) {
    const bench::Args a = bench::parseArgs(args, 200000);
    QTemporaryDir temp;
    const QString dir = a.keepIn.isEmpty() ? temp.path() : a.keepIn;
    const decl::ExportSnapshot s = declaration();
    const decl::XmlFormat& format = *decl::FindXmlFormat(u"5.10"_s);
    const decl::SectionFile& section = decl::SectionFiles()[2];
    const QString path = dir + u'/' + decl::FileNames(s.row)[section.fileIndex] + u".xml"_s;
    CycledLines lines(a.rows);

    // Best of five for each, the two taking turns, so that a busy moment of the machine spoils neither. The
    // ratio is of the time one waits (the writer fills a buffer while its thread writes the one before).
    const double before = bench::statusMb("VmRSS");
    bench::resetPeak();
    double xmlSeconds = 1e9, plainSeconds = 1e9, xmlWall = 1e9, plainWall = 1e9;
    qint64 written = 0;
    QByteArray bytes;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        double cpu = processSeconds();
        decl::xml::Writer w(path);
        written = decl::WriteSectionFile(w, format, s, section, lines);
        w.finish();
        xmlSeconds = std::min(xmlSeconds, processSeconds() - cpu);
        xmlWall = std::min(xmlWall, t.nsecsElapsed() / 1e9);
        if (round == 0) {
            const double peak = bench::statusMb("VmHWM");
            std::printf("xml_peak_mb: %.1f\nxml_peak_over_start_mb: %.1f\n", peak, peak - before);
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                return 1;
            bytes = f.readAll();
        }
        // The same bytes through a plain buffered write of the C library.
        t.restart();
        cpu = processSeconds();
        FILE* out = std::fopen(qPrintable(path + u".plain"_s), "wb");
        if (!out)
            return 1;
        for (qsizetype at = 0; at < bytes.size(); at += 1 << 16)
            std::fwrite(bytes.constData() + at, 1, size_t(std::min<qsizetype>(1 << 16, bytes.size() - at)),
                        out);
        std::fclose(out);
        plainSeconds = std::min(plainSeconds, processSeconds() - cpu);
        plainWall = std::min(plainWall, t.nsecsElapsed() / 1e9);
    }
    QFile::remove(path + u".plain"_s);
    std::printf("xml_lines: %lld\n", written);
    std::printf("xml_file_mb: %.1f\n", bytes.size() / 1048576.0);
    std::printf("xml_wall_seconds: %.3f\n", xmlWall);
    std::printf("plain_write_wall_seconds: %.3f\n", plainWall);
    std::printf("xml_cpu_seconds: %.3f\n", xmlSeconds);
    std::printf("plain_write_cpu_seconds: %.3f\n", plainSeconds);
    std::printf("xml_cpu_ratio: %.2f\n", xmlSeconds / plainSeconds);
    std::printf("xml_lines_per_second: %.0f\n", written / xmlWall);
    std::printf("xml_ratio: %.2f\n", xmlWall / plainWall);
    return 0;
}

const bench::RegisterPart part{{u"xml"_s, 20, run}};

} // namespace
