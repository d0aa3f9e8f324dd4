// The load part of bench_declaration: a register of 200,000 book entries of the third quarter of 2024 (issued
// invoices, corrections, annulments, book entries at 20, 10 and 18 %, exempt sales, tax agents), section 9 of
// a declaration of that quarter loaded from it as the section list loads it, next to a bare fetch of the same
// selection of the sales book in the same run. Prints the lines, the time of each, lines_per_second, the
// memory the load added to the process at its peak beside what the engine alone takes to insert as many rows
// (one INSERT … SELECT: its page cache and transaction), and load_ratio last. Arguments: [--rows N].
#include "bench_declaration.h"

#include "core/nkdm.h"
#include "declaration/a19ndsh_load.h"
#include "declaration/ta19nds_dm.h"
#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "register/oglav_dm.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

const QDate kFirst(2024, 7, 1), kLast(2024, 9, 30);

// Five hundred buyers, then the entries of the quarter.
QString fill(int entries) {
    return uR"(SET TERM ^ ;
UPDATE S_OFFIC SET NAMEP = 'ООО «Продавец»', INN = '7702000002', KPP = '770201001', LIC = 'ul'^
EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN
  WHILE (I <= 500) DO BEGIN
    INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN, KPP, NAGEN)
      VALUES (GEN_ID(entity_id, 1), 'Клиент ' || :I, 'ul', 'ООО «Покупатель ' || :I || '»',
        '77' || LPAD(:I, 8, '0'), '770101001', IIF(MOD(:I, 50) = 0, 'n', ''));
    I = I + 1;
  END
END^
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE K INTEGER;
  DECLARE C VARCHAR(2);
  DECLARE D DATE;
  DECLARE A NUMERIC(18,2);
BEGIN
  WHILE (I <= )"_s +
           QString::number(entries) + uR"() DO BEGIN
    K = MOD(I, 10);
    C = CASE WHEN K < 3 THEN 'Rf' WHEN K = 3 THEN 'Rk' WHEN K = 4 THEN 'ra' ELSE 'rb' END;
    D = DATEADD(MOD(I, 92) DAY TO DATE '2024-07-01');
    A = MOD(:I, 997) * 137.25 + 100;
    INSERT INTO OGLAV (NMR, OPER, L_NDS, NAGEN, DAT_F, DOK_F, DAT_I, DOK_I, DAT_G, DAT_R, KLIEN, METKA, OPERA,
        DAT_O, DOK_O, STO_20_R, NAL_20_R, STO_18_R, NAL_18_R, STO_10_R, NAL_10_R, STO_NE_R, NAL_R, SUM_R)
      VALUES (1000000 + :I, :C, IIF(:K = 9, '*', ''), IIF(:K = 8, 'n', ''), :D, 'СФ-' || :I,
        IIF(:C = 'Rk', DATEADD(-30 DAY TO :D), NULL), IIF(:C = 'Rk', 'СФ-' || (:I - 30), ''), :D, :D,
        'Клиент ' || (MOD(:I, 500) + 1), IIF(:K = 7, 'a', ''), '01', IIF(MOD(:I, 3) = 0, :D, NULL),
        IIF(MOD(:I, 3) = 0, 'П/п ' || :I, ''),
        IIF(:K < 6, :A, 0), IIF(:K < 6, :A * 0.2, 0), IIF(:K = 6, :A, 0), IIF(:K = 6, :A * 0.18, 0),
        IIF(MOD(:I, 4) = 0, :A, 0), IIF(MOD(:I, 4) = 0, :A * 0.1, 0), IIF(:K = 9, :A, 0),
        IIF(:K < 6, :A * 0.2, 0) + IIF(:K = 6, :A * 0.18, 0) + IIF(MOD(:I, 4) = 0, :A * 0.1, 0),
        IIF(:K < 6, :A * 1.2, 0) + IIF(:K = 6, :A * 1.18, 0) + IIF(MOD(:I, 4) = 0, :A * 1.1, 0)
          + IIF(:K = 9, :A, 0));
    I = I + 1;
  END
END^
SET TERM ; ^
COMMIT;
)"_s;
}

// The processor time of the process so far, in seconds (the embedded engine's work included).
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The same rows inserted by the engine alone, one INSERT … SELECT of the selection into another declaration:
// what the engine's page cache and transaction take for so many lines, to set the load's memory against.
double engineInsertMemory(TNKDm& nk, qint64 nmr) {
    const double before = bench::statusMb("VmRSS");
    bench::resetPeak();
    fb::Transaction tr(nk.db(), fb::Transaction::Write);
    fb::Statement insert(
        tr, u"insert into A19NDSH (NMH, NMR, SRC, OPER, DOK_F, DAT_F, KNAM, KINN, STO_20_R, NAL_20_R, "
            u"NAL_R, SUM_R) select gen_id(entity_id, 1), :N, 'КнПродаж', 'rb', DOK_F, DAT_F, "
            u"coalesce(KNAM, ''), coalesce(KINN, ''), STO_20_R, NAL_20_R, NAL_R, SUM_R "
            u"from OGLAV_SEL(:OPER_, :DT1_, :DT2_, :KLIEN_, :STS_, :NDL_, :KNAM_)"_s);
    TOGLAV_dm::SetParams(insert, u"kr"_s, kFirst, kLast, {}, {}, {}, 1);
    insert.set(u"N"_s, nmr);
    insert.execute();
    tr.rollback();
    return bench::statusMb("VmHWM") - before;
}

// The sales book of the quarter through the register's selection, every row fetched and nothing kept.
double bareFetch(fb::Connection& conn, int* rows, double* cpu) {
    const double cpu0 = cpuSeconds();
    QElapsedTimer t;
    t.start();
    fb::Transaction tr(conn, fb::Transaction::Read);
    fb::Statement st(tr, TOGLAV_dm::SelectSql());
    TOGLAV_dm::SetParams(st, u"kr"_s, kFirst, kLast, {}, {}, {}, 1);
    st.open();
    int n = 0;
    while (st.fetch())
        ++n;
    st.close();
    *rows = n;
    *cpu = cpuSeconds() - cpu0;
    return t.nsecsElapsed() / 1e9;
}

int run(const QStringList& args) {
    const bench::Args a = bench::parseArgs(args, 200000);
    QTemporaryDir dir;
    if (!bench::makeProgramFolder(dir))
        return 1;
    double bare = 1e9, load = 1e9, grown = 0, bareCpu = 1e9, loadCpu = 1e9, engineGrown = 0;
    int bareRows = 0, lines = 0;
    {
        TNKDm nk;
        if (!nk.OpenDatabase())
            return 1;
        nk.db().runScript(fill(a.rows));
        // Best of three, alternating with the bare fetch, so that the page cache treats both alike. Each load
        // fills a new declaration; the lines of the one before are deleted and collected before it, untimed.
        qint64 previous = 0;
        for (int i = 0; i < 3; ++i) {
            double cpu = 0;
            bare = std::min(bare, bareFetch(nk.db(), &bareRows, &cpu));
            bareCpu = std::min(bareCpu, cpu);
            if (previous != 0) {
                nk.ExecWrite(u"delete from A19NDS where NMR = :N"_s, {{u"N"_s, previous}});
                fb::Transaction tr(nk.db(), fb::Transaction::Read);
                fb::Statement collect(tr, u"select count(*) from A19NDSH"_s);
                collect.open();
                collect.fetch();
            }
            qint64 nmr = 0;
            {
                TA19NDS_dm dm(nk);
                dm.InsertNew(u"2024"_s, u"23"_s, QDate(2024, 10, 20));
                dm.NewRowStep();
                nmr = dm.qA19NDS().value(u"NMR"_s).toInt();
                dm.qA19NDS().post();
            }
            const double before = bench::statusMb("VmRSS");
            bench::resetPeak();
            const double cpu0 = cpuSeconds();
            QElapsedTimer t;
            t.start();
            const QList<decl::SectionLoad> done =
                decl::LoadFromRegister(nk.db(), nmr, {u"kr"_s}, decl::ExistingLines::Refuse);
            load = std::min(load, t.nsecsElapsed() / 1e9);
            loadCpu = std::min(loadCpu, cpuSeconds() - cpu0);
            grown = std::max(grown, bench::statusMb("VmHWM") - before);
            lines = done.value(0).lines;
            previous = nmr;
        }
        engineGrown = engineInsertMemory(nk, previous);
    }
    fb::shutdown();
    if (lines != bareRows) {
        std::fprintf(stderr, "section 9 got %d lines, the sales book has %d rows\n", lines, bareRows);
        return 1;
    }
    std::printf("entries: %d\n", a.rows);
    std::printf("lines: %d\n", lines);
    std::printf("bare_fetch_seconds: %.2f\n", bare);
    std::printf("load_seconds: %.2f\n", load);
    std::printf("lines_per_second: %.0f\n", lines / load);
    std::printf("bare_fetch_cpu_seconds: %.2f\n", bareCpu);
    std::printf("load_cpu_seconds: %.2f\n", loadCpu);
    std::printf("load_memory_mb: %.1f\n", grown);
    std::printf("engine_insert_memory_mb: %.1f\n", engineGrown);
    std::printf("peak_memory_mb: %.1f\n", bench::statusMb("VmHWM"));
    // The load writes every line, the fetch writes nothing: where other work shares the disk the writes wait
    // for it, so the ratio of processor time stands beside that of the clock.
    std::printf("cpu_ratio: %.2f\n", loadCpu / bareCpu);
    std::printf("load_ratio: %.2f\n", load / bare);
    return 0;
}

const bench::RegisterPart part{{u"load"_s, 10, run}};

} // namespace
