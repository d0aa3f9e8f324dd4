// Opens a wide list of 100,000 rows through a selectable procedure into the data set and its grid model,
// next to a bare fetch of the same rows over the engine's API, in the same run.
#include "core/appenv.h"
#include "core/datasetmodel.h"
#include "core/dbcreate.h"
#include "core/gridcolumns.h"
#include "fb/connection.h"
#include "fb/dataset.h"
#include "fb/statement.h"
#include "fb/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {
// The number of rows the script inserts and every fetch expects; the VANOR_BENCH_ROWS environment
// variable overrides the default of 100,000.
const int rows = qEnvironmentVariableIsSet("VANOR_BENCH_ROWS") ? qEnvironmentVariableIntValue("VANOR_BENCH_ROWS") : 100000;
constexpr int groups = 7; // each group: 2 texts, 2 amounts, 1 date, 1 integer

// Builds one script with three parts: table W (NMR as primary key plus six columns per group), a
// selectable procedure W_SEL that returns the same columns ordered by NMR through FOR SELECT ...
// DO SUSPEND, and an EXECUTE BLOCK that inserts the rows. SET TERM ^ is needed because the
// procedure and block bodies contain semicolons.
QString schema()
{
    // Four parallel lists, each starting with NMR so that their positions line up: table column
    // definitions, procedure outputs, column names and insert expressions over the loop counter
    // :I.
    QStringList cols{u"NMR INTEGER NOT NULL"_s}, outs{u"NMR INTEGER"_s}, names{u"NMR"_s}, values{u":I"_s};
    for (int g = 0; g < groups; ++g) {
        const QString n = QString::number(g);
        cols << u"NAME"_s + n + u" VARCHAR(60)"_s << u"CODE"_s + n + u" VARCHAR(12)"_s << u"SUM"_s + n + u" NUMERIC(15,2)"_s
             << u"TAX"_s + n + u" NUMERIC(15,2)"_s << u"DAT"_s + n + u" DATE"_s << u"QTY"_s + n + u" INTEGER"_s;
        names << u"NAME"_s + n << u"CODE"_s + n << u"SUM"_s + n << u"TAX"_s + n << u"DAT"_s + n << u"QTY"_s + n;
        // For I = 4 these give CODE '77014', SUM 5.00, TAX 0.80, QTY 4 and a date 4 days after
        // 2023-01-01.
        values << u"'Общество с ограниченной ответственностью № ' || :I"_s << u"'7701' || :I"_s << u":I * 1.25"_s
               << u":I * 0.2"_s << u"DATEADD(MOD(:I, 365) DAY TO DATE '2023-01-01')"_s << u"MOD(:I, 1000)"_s;
    }
    // Outputs reuse every table definition except the first, because NMR's output is already in
    // the list without NOT NULL.
    for (int i = 1; i < cols.size(); ++i)
        outs << cols[i];
    // Joining names with ", :" yields "INTO :NMR, :NAME0, :CODE0, ...", matching the procedure's
    // outputs one to one.
    return u"CREATE TABLE W ("_s + cols.join(u", "_s) + u", CONSTRAINT PK$W PRIMARY KEY (NMR));\n"_s +
           u"SET TERM ^ ;\nCREATE PROCEDURE W_SEL RETURNS ("_s + outs.join(u", "_s) + u") AS BEGIN FOR SELECT "_s +
           names.join(u", "_s) + u" FROM W ORDER BY NMR INTO :"_s + names.join(u", :"_s) +
           u" DO SUSPEND; END^\n"_s + u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= "_s +
           QString::number(rows) + u") DO BEGIN INSERT INTO W ("_s + names.join(u", "_s) + u") VALUES ("_s +
           values.join(u", "_s) + u"); I = I + 1; END END^\nSET TERM ; ^\n"_s;
}

// Times a read transaction that fetches every row of W_SEL without keeping values. A short count
// is reported on stderr, but its time is still returned.
double bareFetch(fb::Connection& conn)
{
    QElapsedTimer t;
    t.start();
    fb::Transaction tr(conn, fb::Transaction::Read);
    fb::Statement st(tr, u"select * from W_SEL"_s);
    st.open();
    int n = 0;
    while (st.fetch())
        ++n;
    st.close();
    if (n != rows)
        std::fprintf(stderr, "bare fetch read %d rows\n", n);
    return t.nsecsElapsed() / 1e9;
}

// The write transaction is created before the timer starts. The timed part covers the data set
// open, the grid columns, the model and the cells of a first screen.
double dataSetOpen(fb::Connection& conn, size_t* bytes)
{
    fb::Transaction write(conn, fb::Transaction::Write);
    QElapsedTimer t;
    t.start();
    fb::DataSet ds(conn, write);
    ds.selectSql = u"select * from W_SEL"_s;
    ds.open();
    core::GridColumns columns;
    for (const QString& f : ds.fieldNames())
        columns.add({1, f, QString(), f, 0, 80});
    core::DataSetModel model(ds, columns);
    // What a grid asks for on its first screen.
    QString sink;
    // Taking one character of each displayed cell keeps these calls from being dropped, and the
    // sink is checked for being non-empty below.
    for (int r = 0; r < 40 && r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            sink += model.displayText(r, c).left(1);
    const double s = t.nsecsElapsed() / 1e9;
    if (ds.rowCount() != rows || sink.isEmpty())
        std::fprintf(stderr, "data set read %d rows\n", ds.rowCount());
    *bytes = ds.memoryUsed();
    return s;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The program folder has to be set before the database is created in it.
    core::setProgramDir(dir.path());
    fb::ConnectParams p;
    p.path = dir.filePath(u"bench.fdb"_s);
    core::createDatabase(p);
    // Starting at 1e9 lets the first measured time win the std::min below.
    double bare = 1e9, set = 1e9;
    size_t bytes = 0;
    {
        fb::Connection conn;
        conn.attach(p);
        conn.runScript(schema());
        // Best of five, alternating, so that the page cache treats both alike.
        for (int i = 0; i < 5; ++i) {
            bare = std::min(bare, bareFetch(conn));
            set = std::min(set, dataSetOpen(conn, &bytes));
        }
    }
    fb::shutdown();
    // With seven groups this prints 1 + 7 × 6 = 43 columns.
    std::printf("rows: %d\ncolumns: %d\n", rows, 1 + groups * 6);
    std::printf("bare_fetch_seconds: %.3f\ndataset_seconds: %.3f\n", bare, set);
    std::printf("dataset_bytes_per_row: %.0f\n", double(bytes) / rows);
    // A value above 1 means the data set and model take longer than the bare fetch.
    std::printf("ratio: %.2f\n", set / bare);
    return 0;
}
