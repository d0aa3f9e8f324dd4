// Fills a register with 100,000 entries of every code, then loads the sales book of a year into the register
// data module with all its display columns, next to a bare fetch of the same selection over the engine's
// API, in the same run; and opens the register window in mode kr (the whole book, as the menu opens it)
// off screen until its first paint, next to a bare fetch of those rows.
#include "benchutil.h"
#include "core/nkdm.h"
#include "core/ui/nkgrid.h"
#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "register/oglav_dm.h"
#include "register/ui/toglav_fm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {
const int entries =
    qEnvironmentVariableIsSet("VANOR_BENCH_ROWS") ? qEnvironmentVariableIntValue("VANOR_BENCH_ROWS") : 100000;
const QString kSelection =
    u"select * from OGLAV_SEL('kr', '2025-01-01', '2025-12-31', null, null, null, 0)"_s;
const QString kWholeBook = u"select * from OGLAV_SEL('kr', null, null, null, null, null, 0)"_s;

// Five hundred counterparties, then the entries: a quarter issued invoices, a tenth corrections, journal
// entries issued and received (some without a book date, some corrections), book entries and annulments
// of both books, and sheets of the sales book with their rows; dates over December 2024 to January 2026.
QString fill() {
    return uR"(SET TERM ^ ;
EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN
  WHILE (I <= 500) DO BEGIN
    INSERT INTO S_KLIEN (NMR, KLIEN, LIC, NAMEP, INN, KPP)
      VALUES (GEN_ID(entity_id, 1), 'Клиент ' || :I, 'ul', 'Общество с ограниченной ответственностью «Клиент ' || :I || '»',
              '77' || LPAD(:I, 8, '0'), '770101001');
    I = I + 1;
  END
END^
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE K INTEGER;
  DECLARE C VARCHAR(2);
  DECLARE S VARCHAR(1);
  DECLARE N INTEGER;
  DECLARE D DATE;
  DECLARE A NUMERIC(18,2);
BEGIN
  WHILE (I <= )"_s +
           QString::number(entries) + uR"() DO BEGIN
    K = MOD(I, 20);
    S = '';
    N = NULL;
    C = CASE WHEN K < 5 THEN 'Rf' WHEN K < 7 THEN 'Rk' WHEN K < 9 THEN 'rf' WHEN K < 13 THEN 'pf'
             WHEN K = 13 THEN 'ra' WHEN K < 17 THEN 'rb' WHEN K = 17 THEN 'pa' WHEN K = 18 THEN 'pb'
             WHEN MOD(I, 40) = 19 THEN 'dr' ELSE 'rb' END;
    IF (K = 19 AND C = 'rb') THEN N = 1000000 + I - 20;
    IF (K IN (8, 12)) THEN S = 'k';
    D = DATEADD(MOD(I, 400) DAY TO DATE '2024-12-01');
    A = :I * 1.25;
    INSERT INTO OGLAV (NMR, NDL, OPER, SKORR, DAT_F, DOK_F, DAT_G, DAT_R, KLIEN, METKA, DAT_O, DOK_O, VIDAN, OPERA,
        STO_20_R, NAL_20_R, STO_10_R, NAL_10_R, NAL_R, SUM_R, STO_20_P, NAL_20_P, NAL_P, SUM_P, STO_05_R, NAL_05_R,
        GOTPR, GPOLU, DAT_P, DOK_P, DAT_S, DOK_S, PRM, STS, DOK_I, DAT_I)
      VALUES (1000000 + :I, :N, :C, :S, :D, 'СФ-' || :I, DATEADD(1 DAY TO :D),
        IIF(:C = 'rf' AND MOD(:I, 3) = 0, CAST(NULL AS DATE), DATEADD(2 DAY TO :D)), 'Клиент ' || MOD(:I, 500),
        IIF(MOD(:I, 9) = 0, 'a', ''), :D, 'П/п ' || :I, '1', '01',
        IIF(:C IN ('pf', 'pa', 'pb') AND :S = '', 0, :A), IIF(:C IN ('pf', 'pa', 'pb') AND :S = '', 0, :A * 0.2),
        IIF(MOD(:I, 4) = 0, :A, 0), IIF(MOD(:I, 4) = 0, :A * 0.1, 0), :A * 0.3, :A * 1.5,
        IIF(:C IN ('pf', 'pa', 'pb', 'Rk'), :A, 0), IIF(:C IN ('pf', 'pa', 'pb', 'Rk'), :A * 0.2, 0),
        IIF(:C IN ('pf', 'pa', 'pb', 'Rk'), :A * 0.2, 0), IIF(:C IN ('pf', 'pa', 'pb', 'Rk'), :A * 1.2, 0),
        IIF(MOD(:I, 7) = 0, :A, 0), IIF(MOD(:I, 7) = 0, :A * 0.05, 0),
        IIF(:C = 'Rf', 'ООО «Продавец», 101000, г. Москва, ул. Тверская, д. ' || MOD(:I, 100), ''),
        IIF(:C = 'Rf', 'Клиент ' || MOD(:I, 500) || ', 190000, г. Санкт-Петербург, Невский пр., д. 1', ''),
        :D, 'ПП-' || :I, :D, 'С-' || :I, 'Примечание к записи ' || :I, MOD(:I, 2),
        IIF(:S = 'k' OR :C = 'Rk', 'СФ-' || (:I - 1), ''), IIF(:S = 'k' OR :C = 'Rk', :D, NULL));
    I = I + 1;
  END
END^
SET TERM ; ^
)"_s;
}

double bareFetch(fb::Connection& conn, int* rows, const QString& selection = kSelection) {
    QElapsedTimer t;
    t.start();
    fb::Transaction tr(conn, fb::Transaction::Read);
    fb::Statement st(tr, selection);
    st.open();
    int n = 0;
    while (st.fetch())
        ++n;
    st.close();
    *rows = n;
    return t.nsecsElapsed() / 1e9;
}

double registerLoad(TNKDm& nk, int* rows, size_t* bytes) {
    QElapsedTimer t;
    t.start();
    TOGLAV_dm dm(nk);
    TOGLAV_dm::SetParams(dm.qOGLAV(), u"kr"_s, QDate(2025, 1, 1), QDate(2025, 12, 31));
    dm.qOGLAV().open();
    const double s = t.nsecsElapsed() / 1e9;
    *rows = dm.qOGLAV().rowCount();
    *bytes = dm.qOGLAV().memoryUsed();
    if (dm.qOGLAV().value(*rows / 2, u"SUM_G"_s).toString().isEmpty())
        std::fprintf(stderr, "the display columns were not computed\n");
    return s;
}
// Counts the paints of the grid's rows.
class PaintWatch : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

double windowOpen(TNKDm& nk, int* rows) {
    QElapsedTimer t;
    t.start();
    TOGLAV_fm fm(nk, oglav::Mode::kr);
    PaintWatch watch;
    fm.g->viewport()->installEventFilter(&watch);
    fm.resize(1200, 800);
    fm.show();
    while (watch.paints == 0)
        QApplication::processEvents();
    const double s = t.nsecsElapsed() / 1e9;
    *rows = fm.g->dataSet()->rowCount();
    return s;
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!bench::makeProgramFolder(dir))
        return 1;
    double bare = 1e9, load = 1e9, fillSeconds = 0, bareBook = 1e9, window = 1e9;
    int bareRows = 0, loadRows = 0, bookRows = 0, windowRows = 0;
    size_t bytes = 0;
    {
        TNKDm nk;
        if (!nk.OpenDatabase())
            return 1;
        QElapsedTimer t;
        t.start();
        nk.db().runScript(fill());
        fillSeconds = t.nsecsElapsed() / 1e9;
        // Best of five, alternating, so that the page cache treats both alike.
        for (int i = 0; i < 5; ++i) {
            bare = std::min(bare, bareFetch(nk.db(), &bareRows));
            load = std::min(load, registerLoad(nk, &loadRows, &bytes));
        }
        for (int i = 0; i < 3; ++i) {
            bareBook = std::min(bareBook, bareFetch(nk.db(), &bookRows, kWholeBook));
            window = std::min(window, windowOpen(nk, &windowRows));
        }
    }
    fb::shutdown();
    if (bareRows != loadRows)
        std::fprintf(stderr, "bare fetch read %d rows, the register %d\n", bareRows, loadRows);
    std::printf("entries: %d\nfill_seconds: %.1f\nkr_rows: %d\n", entries, fillSeconds, loadRows);
    std::printf("bare_fetch_seconds: %.3f\nregister_seconds: %.3f\n", bare, load);
    std::printf("bytes_per_entry: %.0f\n", loadRows ? double(bytes) / loadRows : 0.0);
    if (bookRows != windowRows)
        std::fprintf(stderr, "bare fetch read %d rows, the window %d\n", bookRows, windowRows);
    std::printf("window_rows: %d\nbare_book_seconds: %.3f\nwindow_seconds: %.3f\n", windowRows, bareBook,
                window);
    std::printf("window_ratio: %.2f\n", window / bareBook);
    std::printf("ratio: %.2f\n", load / bare);
    return 0;
}
