/*
 * Builds any one of the program's windows by name over a live database connection and renders it
 * to an image under a painted caption strip, for a command-line screenshot mode. A table made once
 * by windows() pairs each name with a description and a builder; each builder makes the window
 * together with the data modules and hidden windows it needs, and wraps them in a BuiltWindow
 * subclass whose destructor frees the window before what it refers to. ScreenshotCommand parses
 * the arguments and, unless --db is given, creates a fresh embedded database in a temporary
 * folder. It then shows a TMain_fm so that its first showing connects, waits for the connection,
 * and saves what RenderScreenshot returns as PNG. UseOffscreenPlatform only works when it is
 * called before the application object is created, since Qt reads QT_QPA_PLATFORM at that point.
 */
#include "screenshot.h"

#include "keyshelp.h"
#include "mainwindow.h"

#include "core/appenv.h"
#include "core/clearfields.h"
#include "core/dbcreate.h"
#include "core/nkdm.h"
#include "core/presenter.h"
#include "core/tdmbase.h"
#include "core/ui/presskey.h"
#include "core/ui/uimetrics.h"
#include "declaration/decl_form.h"
#include "declaration/ta19nds_dm.h"
#include "declaration/tands_dm.h"
#include "declaration/ui/a19nds_install.h"
#include "declaration/ui/ta15nds_v_reg_fm.h"
#include "declaration/ui/ta19nds_bk.h"
#include "declaration/ui/ta19nds_doc.h"
#include "declaration/ui/ta19nds_exp.h"
#include "declaration/ui/ta19nds_oper.h"
#include "declaration/ui/ta19nds_pp.h"
#include "declaration/ui/ta19nds_v_codes_fm.h"
#include "declaration/ui/ta19nds_v_oper_fm.h"
#include "declaration/ui/ta19ndsh1_fm.h"
#include "declaration/ui/ta19ndsh_bk.h"
#include "declaration/ui/ta19ndsh_flt.h"
#include "declaration/ui/ta19ndsh_imp.h"
#include "declaration/ui/ta19ndsh_klien_bk.h"
#include "declaration/ui/ta19ndsh_src_fm.h"
#include "declaration/ui/ta19ndsh_sum.h"
#include "declaration/ui/tadr_bk.h"
#include "declaration/ui/tands_fm.h"
#include "declaration/ui/tands_v_per_fm.h"
#include "fb/statement.h"
#include "kladr/tsp_dm.h"
#include "kladr/ui/tsp_kladr_fm.h"
#include "refbooks/s_offic_dm.h"
#include "refbooks/ui/s_edizm_fm.h"
#include "refbooks/ui/s_klien_bk.h"
#include "refbooks/ui/s_klien_fm.h"
#include "refbooks/ui/s_land_fm.h"
#include "refbooks/ui/s_offic_bk.h"
#include "refbooks/ui/s_tovar_bk.h"
#include "refbooks/ui/s_tovar_fm.h"
#include "refbooks/ui/v_opera_fm.h"
#include "register/dokum_dm.h"
#include "register/oglav_dm.h"
#include "register/ui/toglav_bk.h"
#include "register/ui/toglav_doc_bk.h"
#include "register/ui/toglav_doc_bk_dokup.h"
#include "register/ui/toglav_doc_bk_gruzo.h"
#include "register/ui/toglav_doc_bk_osnov.h"
#include "register/ui/toglav_doc_fm.h"
#include "register/ui/toglav_dop_fm.h"
#include "register/ui/toglav_dop_pp.h"
#include "register/ui/toglav_fm.h"
#include "register/ui/toglav_kor_fm.h"
#include "register/ui/toglav_pp_jurna_bk.h"
#include "register/ui/toglav_pp_kniga_bk.h"
#include "register/ui/toper_fm.h"
#include "service/ui/tz_archive_fm.h"
#include "service/ui/tz_backup_fm.h"
#include "service/ui/tz_clear_fm.h"
#include "service/ui/tz_progr_bk.h"
#include "service/ui/tz_summ_fm.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <QTextStream>
#include <QThread>
#include <type_traits>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace app {
namespace {

// Lets the window system and the timers of a freshly shown window run until `done` or the deadline.
void settle(const std::function<bool()>& done, int ms = 30000) {
    // Each pass handles events for up to 50 ms, tests `done`, then sleeps 5 ms so the loop does
    // not spin. Reaching the deadline returns silently, so callers check their condition again
    // afterwards, as ScreenshotCommand does with `connected`.
    QDeadlineTimer deadline(ms);
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (done())
            return;
        QThread::msleep(5);
    } while (!deadline.hasExpired());
}

// The window as it is drawn, under a title strip with its caption.
QImage shoot(QWidget* w, const QSize& size) {
    // Shown first: a list places and sizes itself when it is shown; the size asked for comes after.
    w->show();
    // Waits at most 2 s until core::KeysPending() reports false, so whatever it tracks has run
    // before the window is resized and grabbed.
    settle([] { return !core::KeysPending(); }, 2000);
    // An invalid size, which is what parseSize gives when --size is absent, keeps the size the
    // window took for itself.
    if (size.isValid()) {
        w->resize(size);
        // The resize can take effect only after events are processed. If the window cannot reach
        // the size, for example because of its own minimum, the wait ends after 2 s and the grab
        // uses whatever size it has.
        settle([w, size] { return w->size() == size; }, 2000);
    }
    // One more pass, so that layout and paint events caused by the resize are handled before the
    // grab.
    QApplication::processEvents();
    // grab() renders only the widget, without a window frame, which is why the caption strip is
    // painted by hand below.
    const QPixmap body = w->grab();
    w->hide();
    // The strip height is one line of the window's font plus 10 pixels; a font height of 16 gives
    // a 26-pixel strip.
    const int bar = w->fontMetrics().height() + 10;
    // The image is as wide as the body and taller by the strip, and it is filled with the strip
    // colour before anything is drawn on it.
    QImage shot(body.width(), body.height() + bar, QImage::Format_RGB32);
    shot.fill(QColor(0x3c, 0x5a, 0x8c));
    QPainter p(&shot);
    p.setFont(w->font());
    p.setPen(Qt::white);
    // The caption is inset 8 pixels on each side and centred vertically in the strip, in the
    // window's own font.
    p.drawText(QRect(8, 0, shot.width() - 16, bar), Qt::AlignVCenter | Qt::AlignLeft, w->windowTitle());
    // The body goes directly under the strip, so the image's height is the strip plus the grabbed
    // height.
    p.drawPixmap(0, bar, body);
    return shot;
}

// The card's data set on its first row, or on a new one when the table is empty.
void firstOrNew(fb::DataSet& ds) {
    // The data set is opened first; isEmpty is checked only after that, on the opened result.
    ds.open();
    if (ds.isEmpty()) {
        // The new row is inserted and cleared but never posted, so nothing is written to the
        // database.
        ds.insert();
        core::ClearFields(ds);
    }
}

// A window with the data module it shows, freed in the right order: the window first.
template <class Dm> struct Holding : BuiltWindow {
    // This is null when the holder is made by alone(), which owns only a window.
    std::unique_ptr<Dm> dm;
    std::unique_ptr<QWidget> owned;
    std::unique_ptr<QWidget> extra; // a window the shown one works with (a register list)
    // The shown window is freed first and the extra window next; dm, which is declared first, is
    // destroyed last by the implicit member order. The window may refer to both of them, as the
    // invoice window refers to its register list.
    ~Holding() override {
        owned.reset();
        extra.reset();
    }
};

// A holder with no data module, for windows that use only what TMain_fm already owns or nothing at
// all.
template <class W> std::unique_ptr<BuiltWindow> alone(std::unique_ptr<W> w) {
    auto b = std::make_unique<Holding<TdmBase>>();
    b->window = w.get();
    b->owned = std::move(w);
    return b;
}

// The data module is made over the main window's TNKDm, placed on a row by firstOrNew, and handed
// to the card. adjustSize gives the card the size of its contents before it is shown.
template <class Dm, class Card> std::unique_ptr<BuiltWindow> card(TMain_fm& main) {
    auto b = std::make_unique<Holding<Dm>>();
    b->dm = std::make_unique<Dm>(main.dm());
    firstOrNew(b->dm->q());
    auto c = std::make_unique<Card>(*b->dm, &main);
    c->adjustSize();
    b->window = c.get();
    b->owned = std::move(c);
    return b;
}

// Same as card(), except that the card is also given the main window's TNKDm ahead of its own data
// module.
template <class Dm, class Card> std::unique_ptr<BuiltWindow> cardNk(TMain_fm& main) {
    auto b = std::make_unique<Holding<Dm>>();
    b->dm = std::make_unique<Dm>(main.dm());
    firstOrNew(b->dm->q());
    auto c = std::make_unique<Card>(main.dm(), *b->dm, &main);
    c->adjustSize();
    b->window = c.get();
    b->owned = std::move(c);
    return b;
}

// A list of the address classifier of the configuration (empty when it is not loaded), over a data module of
// its own.
template <class List>
std::unique_ptr<BuiltWindow> classifierList(TMain_fm& m, int level, const QString& parent) {
    // OpenClassifier runs before the list is built, so the list starts over already opened data.
    // The list receives the level and the parent code from the caller, with an empty string in
    // between.
    auto b = std::make_unique<Holding<Tsp_dm>>();
    b->dm = std::make_unique<Tsp_dm>(m.dm());
    b->dm->OpenClassifier();
    auto w = std::make_unique<List>(*b->dm, &m, level, QString(), parent);
    b->window = w.get();
    b->owned = std::move(w);
    return b;
}

// A working window stands in the main window's client area, below its menu bar.
template <class W> std::unique_ptr<BuiltWindow> workingWindow(TMain_fm& m, std::unique_ptr<W> w) {
    // A fixed 1000 by 600 size is passed through core::PxSize. shoot() shows the window first and
    // applies a --size only after that.
    w->resize(core::PxSize(1000, 600));
    // The point maps the spot just under the menu bar's bottom edge, at the main window's left, to
    // screen coordinates.
    w->move(m.mapToGlobal(QPoint(0, m.menuBar()->geometry().bottom() + 1)));
    return alone(std::move(w));
}

// The mode is a template parameter, so each mode yields its own plain function that can go into
// the table without a lambda.
template <oglav::Mode mode> std::unique_ptr<BuiltWindow> registerList(TMain_fm& m) {
    return workingWindow(m, std::make_unique<TOGLAV_fm>(m.dm(), mode, &m));
}

// A window of the declaration over a declaration data module of its own, prepared by `prepare`.
template <class W, class... Args>
std::unique_ptr<BuiltWindow> declarationWindow(TMain_fm& m, const std::function<void(TA19NDS_dm&)>& prepare,
                                               Args... args) {
    // `prepare` is optional; the V_OPER list passes nullptr. The extra arguments are passed to W
    // after the data module and the parent.
    auto b = std::make_unique<Holding<TA19NDS_dm>>();
    b->dm = std::make_unique<TA19NDS_dm>(m.dm());
    if (prepare)
        prepare(*b->dm);
    auto w = std::make_unique<W>(*b->dm, &m, args...);
    w->adjustSize();
    b->window = w.get();
    b->owned = std::move(w);
    return b;
}

// The declaration window on the first declaration of the list (on none when the list is empty), with the
// list's and the declaration's data modules it works with.
struct DeclarationWindow : BuiltWindow {
    // list and dm are destroyed in reverse order of declaration, after the window has been freed
    // in the destructor; the window refers to both.
    std::unique_ptr<TANDS_dm> list;
    std::unique_ptr<TA19NDS_dm> dm;
    std::unique_ptr<QWidget> owned;
    ~DeclarationWindow() override { owned.reset(); }
};
std::unique_ptr<BuiltWindow> declarationDoc(TMain_fm& m) {
    auto b = std::make_unique<DeclarationWindow>();
    b->list = std::make_unique<TANDS_dm>(m.dm());
    // Only the list is opened here; the declaration's own data module is handed over unopened.
    b->list->qANDS().open();
    b->dm = std::make_unique<TA19NDS_dm>(m.dm());
    auto w = std::make_unique<TA19NDS_doc>(*b->dm, *b->list, &m);
    b->window = w.get();
    b->owned = std::move(w);
    return b;
}

// The print of sections 1 to 7 of the first formed declaration, or of an empty form when none is formed.
std::unique_ptr<BuiltWindow> declarationPrint(TMain_fm& m) {
    // A default-constructed PrintedDeclaration is what the window prints when no declaration
    // matches.
    decl::PrintedDeclaration printed;
    // min() over no rows still gives one row holding NULL, which is why the result is checked with
    // isNull as well as fetch.
    fb::Statement st(m.dm().trRead(), u"select min(NMR) from A19NDS where STS = '*'"_s);
    st.open();
    if (st.fetch() && !st.isNull(0)) {
        // This data module lives only inside the block; the print window gets nothing but the
        // moved PrintedDeclaration.
        TA19NDS_dm dm(m.dm());
        printed = decl::PrintFormedDeclaration(dm, st.value(0).toInt());
    }
    auto w = std::make_unique<TA19NDS_pp>(&m, decl::kDeclarationReport, std::move(printed));
    // The window is built in a separate step after it is created.
    w->construct();
    return alone(std::move(w));
}

// A new invoice (or correction, Window TOGLAV_Kor_fm) over a register list that is not shown: the window
// takes the list's new row.
template <class Window = TOGLAV_Doc_fm> std::unique_ptr<BuiltWindow> invoiceWindow(TMain_fm& m) {
    // The register list in mode fr is never shown. A new row is inserted and cleared in its data
    // set and given a fresh NMR, a NULL NDL and an OPER chosen by the window type; the window is
    // built over that list.
    auto b = std::make_unique<Holding<TdmBase>>();
    auto list = std::make_unique<TOGLAV_fm>(m.dm(), oglav::Mode::fr, &m);
    fb::DataSet& ds = list->dm().qOGLAV();
    ds.insert();
    core::ClearFields(ds);
    ds.setValue(u"NMR"_s, m.dm().NewNMR());
    ds.setValue(u"NDL"_s, fb::Value());
    // TOGLAV_Kor_fm gets "Rk"; every other Window type, the default included, gets "Rf".
    ds.setValue(u"OPER"_s, std::is_same_v<Window, TOGLAV_Kor_fm> ? u"Rk"_s : u"Rf"_s);
    auto w = std::make_unique<Window>(m.dm(), *list, 0, &m);
    // The flag is set after construction and before shoot() shows the window.
    w->askBuyerAtOnce = false;
    b->window = w.get();
    b->owned = std::move(w);
    // The list goes into `extra`, so it outlives the window, which Holding frees first.
    b->extra = std::move(list);
    return b;
}

// A new entry of the register, not stored, for the small cards of the invoice window.
template <class Card, class... Args> std::unique_ptr<BuiltWindow> invoiceCard(TMain_fm& m, Args... args) {
    // SetParams runs before open so the data set is opened with its "fr" parameters. The inserted
    // row is cleared and never posted.
    auto b = std::make_unique<Holding<TOGLAV_dm>>();
    b->dm = std::make_unique<TOGLAV_dm>(m.dm());
    fb::DataSet& ds = b->dm->qOGLAV();
    TOGLAV_dm::SetParams(ds, u"fr"_s);
    ds.open();
    ds.insert();
    core::ClearFields(ds);
    // The extra arguments are passed between the data set and the parent, for example
    // TOGLAV_Doc_bk_Gruzo::Consignor.
    auto c = std::make_unique<Card>(ds, args..., &m);
    c->adjustSize();
    b->window = c.get();
    b->owned = std::move(c);
    return b;
}

template <class Card = TOGLAV_Doc_bk> std::unique_ptr<BuiltWindow> lineCard(TMain_fm& m) {
    // The line's data set is opened through Open(0) and a blank row is inserted. NDS and AVT are
    // then set to fixed values, the ones the card is shown with.
    auto b = std::make_unique<Holding<TDOKUM_dm>>();
    b->dm = std::make_unique<TDOKUM_dm>(m.dm());
    fb::DataSet& ds = b->dm->qDOKUM();
    b->dm->Open(0);
    ds.insert();
    core::ClearFields(ds);
    ds.setValue(u"NDS"_s, u"22"_s);
    ds.setValue(u"AVT"_s, u"a"_s);
    auto c =
        std::make_unique<Card>(m.dm(), ds, TOGLAV_Doc_bk::Context{{}, {}, {}, core::workDate(), true}, &m);
    // Cleared before the card is shown, like the other flags that end in AtOnce in this table.
    c->chooseGoodsAtOnce = false;
    c->adjustSize();
    b->window = c.get();
    b->owned = std::move(c);
    return b;
}

// The first declaration of the database, or a key no declaration has: the windows of its lines then show
// none.
qint64 firstDeclaration(TNKDm& nk) {
    // min() over an empty table gives NULL, which is turned into -1.
    fb::Statement q(nk.trRead(), u"select min(NMR) from A19NDS"_s);
    q.open();
    return q.fetch() && !q.isNull(0) ? q.value(0).toInt() : -1;
}

// The lines of a section of the first declaration, in the list of the section's kind (TA19NDSH1_fm for the
// additional sheets), standing below the main menu bar.
template <class List> std::unique_ptr<BuiltWindow> declarationLines(TMain_fm& m, const QString& section) {
    auto b = std::make_unique<Holding<TA19NDS_dm>>();
    b->dm = std::make_unique<TA19NDS_dm>(m.dm());
    // The list gets the declaration key and the section code, for example "kp" or "dr", and is
    // moved below the menu bar like a working window.
    auto w = std::make_unique<List>(*b->dm, firstDeclaration(m.dm()), section, &m);
    w->move(m.mapToGlobal(QPoint(0, m.menuBar()->geometry().bottom() + 1)));
    b->window = w.get();
    b->owned = std::move(w);
    return b;
}

// A window over the lines of section 9 of the first declaration: `make` builds it with the data module, the
// declaration's key and the lines' data set (a new line in insert state when `newLine`).
std::unique_ptr<BuiltWindow>
overLines(TMain_fm& m, bool newLine,
          const std::function<std::unique_ptr<QWidget>(TA19NDS_dm&, qint64, fb::DataSet&)>& make) {
    // The lines are filtered by the first declaration's key and by "kr" before they are opened.
    auto b = std::make_unique<Holding<TA19NDS_dm>>();
    b->dm = std::make_unique<TA19NDS_dm>(m.dm());
    const qint64 nmr = firstDeclaration(m.dm());
    fb::DataSet& lines = b->dm->qA19NDSH();
    lines.setParam(u"NMR_"_s, nmr);
    lines.setParam(u"OPER_"_s, u"kr"_s);
    lines.open();
    // A new line is inserted when asked for or when nothing is stored, so the window always stands
    // on some row. With newLine false and lines present, it stands on the first stored line.
    if (newLine || lines.isEmpty()) {
        lines.insert();
        core::ClearFields(lines);
        lines.setValue(u"NMR"_s, nmr);
        lines.setValue(u"OPER"_s, u"rb"_s);
        lines.setValue(u"KLIC"_s, u"ul"_s);
    }
    // `make` may change the data set's state; the A19NDSH_sum entry cancels the insert made here.
    std::unique_ptr<QWidget> w = make(*b->dm, nmr, lines);
    w->adjustSize();
    b->window = w.get();
    b->owned = std::move(w);
    return b;
}

// `name` is the key given on the command line and listed by --list, `what` is the description
// printed beside it, and `build` makes the window for the main window.
struct Window {
    QString name;
    QString what;
    std::function<std::unique_ptr<BuiltWindow>(TMain_fm&)> build;
};

// The title page and the editors of sections 1 to 7 of the declaration.
QList<Window> declarationSectionWindows() {
    // `held` owns the section window; the base class points `window` at the window inside it, or
    // at null when MakeSectionWindow returns none.
    struct Section : BuiltWindow {
        std::unique_ptr<decl::ui::SectionWindow> held;
    };
    QList<Window> out;
    // One entry is made per pair that SectionWindows returns. `name` is captured by value because
    // the lambda outlives the loop.
    for (const auto& [name, what] : decl::ui::SectionWindows())
        out.append({name, what, [name](TMain_fm& m) -> std::unique_ptr<BuiltWindow> {
                        auto b = std::make_unique<Section>();
                        b->held = decl::ui::MakeSectionWindow(m.dm(), &m, name);
                        b->window = b->held ? b->held->window.get() : nullptr;
                        return b;
                    }});
    return out;
}

// Built once on the first call and kept for the program's life. Its order is the order --list
// prints, and BuildWindow takes the first entry with a matching name, so a repeated name would
// hide every later entry.
const QList<Window>& windows() {
    static const QList<Window> all = {
        {u"main"_s, u"главное окно с меню"_s,
         [](TMain_fm& m) {
             // The main window itself is used as the window; it is not moved into any owning
             // member.
             auto b = std::make_unique<BuiltWindow>();
             b->window = &m;
             return b;
         }},
        {u"about"_s, u"окно \"О программе\""_s, [](TMain_fm& m) { return alone(m.AboutBox()); }},
        {u"keys"_s, u"окно \"Клавиши\" меню \"Справка\""_s,
         [](TMain_fm& m) { return alone(app::KeysBox(&m)); }},
        {u"Oper_fm"_s, u"выбор вида новой записи журнала"_s,
         [](TMain_fm& m) { return alone(std::make_unique<TOper_fm>(u"fr"_s, &m)); }},
        {u"S_OFFIC_bk"_s, u"карточка организации"_s,
         [](TMain_fm& m) {
             // The organization's data module belongs to the main window and is opened here; the
             // card works on that module's query.
             m.offic().Open();
             auto c = std::make_unique<TS_OFFIC_bk>(&m.offic().q(), &m);
             c->adjustSize();
             return alone(std::move(c));
         }},
        {u"S_KLIEN_fm"_s, u"список клиентов"_s,
         [](TMain_fm& m) {
             return alone(std::make_unique<TS_KLIEN_fm>(m.dm(), &m, fb::Value(), fb::Value(), 0));
         }},
        {u"S_KLIEN_bk"_s, u"карточка клиента"_s, cardNk<TS_KLIEN_dm, TS_KLIEN_bk>},
        {u"S_TOVAR_fm"_s, u"список товаров и услуг"_s,
         [](TMain_fm& m) {
             return alone(std::make_unique<TS_TOVAR_fm>(m.dm(), &m, fb::Value(), fb::Value(), 0));
         }},
        {u"S_TOVAR_bk"_s, u"карточка товара, услуги"_s, cardNk<TS_TOVAR_dm, TS_TOVAR_bk>},
        {u"S_EDIZM_fm"_s, u"список единиц измерения"_s,
         [](TMain_fm& m) { return alone(std::make_unique<TS_EDIZM_fm>(m.dm(), &m, fb::Value(), 0)); }},
        {u"S_EDIZM_bk"_s, u"карточка единицы измерения"_s, card<TS_EDIZM_dm, TS_EDIZM_bk>},
        {u"S_LAND_fm"_s, u"список стран"_s,
         [](TMain_fm& m) { return alone(std::make_unique<TS_LAND_fm>(m.dm(), &m, fb::Value(), 0)); }},
        {u"S_LAND_bk"_s, u"карточка страны"_s, card<TS_LAND_dm, TS_LAND_bk>},
        {u"V_OPERA_fm"_s, u"виды операций"_s,
         [](TMain_fm& m) {
             return alone(std::make_unique<TV_OPERA_fm>(m.dm(), &m, fb::Value(), fb::Value(), 0));
         }},
        {u"OGLAV_fm_fr"_s, u"журнал выданных счетов-фактур"_s, registerList<oglav::Mode::fr>},
        {u"OGLAV_fm_fp"_s, u"журнал полученных счетов-фактур"_s, registerList<oglav::Mode::fp>},
        {u"OGLAV_fm_kr"_s, u"книга продаж"_s, registerList<oglav::Mode::kr>},
        {u"OGLAV_fm_kp"_s, u"книга покупок"_s, registerList<oglav::Mode::kp>},
        {u"OGLAV_fm_dr"_s, u"дополнительные листы книги продаж"_s, registerList<oglav::Mode::dr>},
        {u"OGLAV_fm_dp"_s, u"дополнительные листы книги покупок"_s, registerList<oglav::Mode::dp>},
        {u"OGLAV_bk"_s, u"карточка записи реестра (запись в журнал полученных)"_s,
         [](TMain_fm& m) {
             // The data set is opened with the "fp" parameters. When it has no rows, a blank row
             // gets OPER "pf" and a NULL NDL; otherwise the card shows the first stored entry.
             auto b = std::make_unique<Holding<TOGLAV_dm>>();
             b->dm = std::make_unique<TOGLAV_dm>(m.dm());
             TOGLAV_dm::SetParams(b->dm->qOGLAV(), u"fp"_s);
             fb::DataSet& ds = b->dm->qOGLAV();
             ds.open();
             if (ds.isEmpty()) {
                 ds.insert();
                 core::ClearFields(ds);
                 ds.setValue(u"OPER"_s, u"pf"_s);
                 ds.setValue(u"NDL"_s, fb::Value());
             }
             auto c = std::make_unique<TOGLAV_bk>(m.dm(), ds, oglav::Mode::fp, false, &m);
             // Cleared after construction, before shoot() shows the card.
             c->askCounterpartyAtOnce = false;
             c->adjustSize();
             b->window = c.get();
             b->owned = std::move(c);
             return std::unique_ptr<BuiltWindow>(std::move(b));
         }},
        {u"OGLAV_Dop_fm"_s, u"дополнительный лист книги продаж"_s,
         [](TMain_fm& m) {
             // The same steps as the OGLAV_bk entry, with the "dr" parameters and OPER "dr", but
             // the list window gets both the main and the register data modules.
             auto b = std::make_unique<Holding<TOGLAV_dm>>();
             b->dm = std::make_unique<TOGLAV_dm>(m.dm());
             TOGLAV_dm::SetParams(b->dm->qOGLAV(), u"dr"_s);
             fb::DataSet& ds = b->dm->qOGLAV();
             ds.open();
             if (ds.isEmpty()) {
                 ds.insert();
                 core::ClearFields(ds);
                 ds.setValue(u"OPER"_s, u"dr"_s);
                 ds.setValue(u"NDL"_s, fb::Value());
             }
             auto w = std::make_unique<TOGLAV_Dop_fm>(m.dm(), *b->dm, &m);
             // Below the menu bar, at the screen's left edge, so that it has room to grow.
             w->move(0, m.mapToGlobal(QPoint(0, m.menuBar()->geometry().bottom() + 1)).y());
             b->window = w.get();
             b->owned = std::move(w);
             return std::unique_ptr<BuiltWindow>(std::move(b));
         }},
        {u"OGLAV_pp_KNIGA_bk"_s, u"параметры печати книги продаж"_s,
         [](TMain_fm& m) {
             // The period runs from the first of January to the end of March of the work date's
             // year.
             oglav::pp::PrintParams start;
             start.dt1 = QDate(core::workDate().year(), 1, 1);
             start.dt2 = QDate(core::workDate().year(), 3, 31);
             auto c = std::make_unique<TOGLAV_pp_KNIGA_bk>(
                 m.dm(), *oglav::pp::FindPrintTemplate(u"pr_kniga_r26"), start, &m);
             return alone(std::move(c));
         }},
        {u"OGLAV_pp_JURNA_bk"_s, u"параметры печати журнала счетов-фактур"_s,
         [](TMain_fm& m) {
             return alone(
                 std::make_unique<TOGLAV_pp_JURNA_bk>(*oglav::pp::FindPrintTemplate(u"pr_jurna_r172"), &m));
         }},
        {u"OGLAV_Doc_fm"_s, u"счет-фактура со строками (новый)"_s, invoiceWindow<>},
        {u"OGLAV_Doc_bk"_s, u"строка счета-фактуры: товар, услуга"_s, lineCard<>},
        {u"OGLAV_Kor_fm"_s, u"корректировочный счет-фактура со строками (новый)"_s,
         invoiceWindow<TOGLAV_Kor_fm>},
        {u"OGLAV_Kor_bk"_s, u"строка корректировочного счета-фактуры: до и после изменения"_s,
         lineCard<TOGLAV_Kor_bk>},
        {u"OGLAV_Dop_pp_bk"_s, u"печать допЛиста: начать со страницы"_s,
         [](TMain_fm& m) { return alone(std::make_unique<TOGLAV_Dop_pp_bk>(&m)); }},
        {u"OGLAV_Doc_bk_Gruzo"_s, u"грузоотправитель счета-фактуры"_s,
         [](TMain_fm& m) { return invoiceCard<TOGLAV_Doc_bk_Gruzo>(m, TOGLAV_Doc_bk_Gruzo::Consignor); }},
        {u"OGLAV_Doc_bk_Osnov"_s, u"основание и транспортная накладная счета-фактуры"_s,
         [](TMain_fm& m) { return invoiceCard<TOGLAV_Doc_bk_Osnov>(m); }},
        {u"OGLAV_Doc_bk_DokuP"_s, u"платежно-расчетные документы счета-фактуры"_s,
         [](TMain_fm& m) { return invoiceCard<TOGLAV_Doc_bk_DokuP>(m); }},
        {u"A19NDSH_fm_kp"_s, u"строки раздела 8 декларации: книга покупок"_s,
         [](TMain_fm& m) { return declarationLines<TA19NDSH_fm>(m, u"kp"_s); }},
        {u"A19NDSH_fm_kr"_s, u"строки раздела 9 декларации: книга продаж"_s,
         [](TMain_fm& m) { return declarationLines<TA19NDSH_fm>(m, u"kr"_s); }},
        {u"A19NDSH_fm_fp"_s, u"строки раздела 11 декларации: журнал полученных счетов-фактур"_s,
         [](TMain_fm& m) { return declarationLines<TA19NDSH_fm>(m, u"fp"_s); }},
        {u"A19NDSH_fm_ff"_s, u"строки раздела 12 декларации: счета-фактуры п. 5 ст. 173"_s,
         [](TMain_fm& m) { return declarationLines<TA19NDSH_fm>(m, u"ff"_s); }},
        {u"A19NDSH1_fm_dr"_s, u"строки раздела 9.1 декларации: дополнительные листы книги продаж"_s,
         [](TMain_fm& m) { return declarationLines<TA19NDSH1_fm>(m, u"dr"_s); }},
        {u"A19NDSH1_fm_dp"_s, u"строки раздела 8.1 декларации: дополнительные листы книги покупок"_s,
         [](TMain_fm& m) { return declarationLines<TA19NDSH1_fm>(m, u"dp"_s); }},
        {u"A19NDS_oper"_s, u"вид новой строки раздела 9 декларации"_s,
         [](TMain_fm& m) { return alone(std::make_unique<TA19NDS_oper>(u"kr"_s, &m)); }},
        {u"A19NDSH_flt"_s, u"фильтр строк раздела декларации по источнику"_s,
         [](TMain_fm& m) {
             // These four entries share overLines with newLine false: the window stands on the
             // first stored line, or on a new one when there is none.
             return overLines(m, false, [&m](TA19NDS_dm& dm, qint64 nmr, fb::DataSet&) {
                 return std::make_unique<TA19NDSH_flt>(dm, nmr, u"kr"_s, u"КнПродаж"_s, &m);
             });
         }},
        {u"A19NDSH_SRC_fm"_s, u"источники строк раздела декларации"_s,
         [](TMain_fm& m) {
             return overLines(m, false, [&m](TA19NDS_dm& dm, qint64 nmr, fb::DataSet&) {
                 return std::make_unique<TA19NDSH_SRC_fm>(dm, nmr, u"kr"_s, QString(), &m);
             });
         }},
        {u"A19NDSH_sum"_s, u"сумма строк раздела 9 декларации"_s,
         [](TMain_fm& m) {
             // When overLines had to insert because no lines are stored, the insert is cancelled,
             // so the sum window sees only stored lines.
             return overLines(m, false, [&m](TA19NDS_dm& dm, qint64, fb::DataSet& lines) {
                 if (lines.state() == fb::DataSet::Insert)
                     lines.cancel();
                 return std::make_unique<TA19NDSH_sum>(lines, u"kr"_s, dm.form(), &m);
             });
         }},
        {u"A19NDSH_imp"_s, u"загрузка книги продаж из файла Excel в раздел 9 декларации"_s,
         [](TMain_fm& m) {
             return overLines(m, false, [&m](TA19NDS_dm& dm, qint64 nmr, fb::DataSet&) {
                 return std::make_unique<TA19NDSH_imp>(dm.nk(), nmr, u"kr"_s, &m);
             });
         }},
        {u"A19NDSH_imp_log"_s, u"итог загрузки книги из файла: добавленные и пропущенные строки"_s,
         [](TMain_fm& m) {
             // The log window is given a fixed list of lines; no file is read.
             return alone(std::make_unique<TA19NDSH_imp_log>(
                 QStringList{u"Загружено строк: 118"_s,
                             u"Найдена книга продаж 2021–2025 годов (графы 14а, 17а и 20–23): лист «Лист1», "
                             u"номера граф в строке 9"_s,
                             u"Пропущено строк: 3"_s, u"  заголовок книги на новой странице: строки 61–62"_s,
                             u"  итоговая строка: строка 130"_s},
                 &m));
         }},
        {u"A19NDSH_bk"_s, u"карточка строки раздела 9 декларации (новая запись в книгу)"_s,
         [](TMain_fm& m) {
             // newLine is true, so the card always edits a new, unposted line, whatever is stored.
             return overLines(m, true, [&m](TA19NDS_dm& dm, qint64, fb::DataSet& lines) {
                 auto c = std::make_unique<TA19NDSH_bk>(dm.nk(), lines, dm.form(), false, &m);
                 c->askCounterpartyAtOnce = false;
                 return c;
             });
         }},
        {u"A19NDSH_KLIEN_bk"_s, u"контрагент строки раздела декларации"_s,
         [](TMain_fm& m) {
             return overLines(m, true, [&m](TA19NDS_dm& dm, qint64, fb::DataSet& lines) {
                 return std::make_unique<TA19NDSH_KLIEN_bk>(dm.nk(), lines, &m);
             });
         }},
        {u"ANDS_fm"_s, u"список деклараций"_s,
         [](TMain_fm& m) { return workingWindow(m, std::make_unique<TANDS_fm>(m.dm(), &m)); }},
        {u"ANDS_V_PER_fm"_s, u"выбор периода новой декларации"_s,
         [](TMain_fm& m) { return alone(std::make_unique<TANDS_V_PER_fm>(&m)); }},
        {u"A19NDS_bk"_s, u"реквизиты новой декларации по НДС"_s,
         [](TMain_fm& m) {
             // InsertNew runs on the data module before the window is made, with fixed arguments
             // and the current work date.
             return declarationWindow<TA19NDS_bk>(
                 m, [](TA19NDS_dm& dm) { dm.InsertNew(u"2024"_s, u"24"_s, core::workDate()); });
         }},
        {u"A19NDS_doc"_s, u"декларация: её разделы (первой в списке)"_s, declarationDoc},
        {u"A19NDS_pp"_s, u"печать декларации: разделы 1-7 (первой сформированной)"_s, declarationPrint},
        {u"A19NDS_V_MESTO_fm"_s, u"коды места представления декларации"_s,
         [](TMain_fm& m) { return alone(std::make_unique<TA19NDS_V_MESTO_fm>(&m, u"214"_s)); }},
        {u"A19NDS_V_LIKV_fm"_s, u"коды форм реорганизации и ликвидации"_s,
         [](TMain_fm& m) { return alone(std::make_unique<TA19NDS_V_LIKV_fm>(&m, QString())); }},
        {u"A19NDS_V_OPER_fm"_s, u"коды операций декларации (освобождаемые от налогообложения)"_s,
         [](TMain_fm& m) {
             // No preparation is done; "2", two NULL values and 0 are passed to the list after the
             // data module and the parent.
             return declarationWindow<TA19NDS_V_OPER_fm>(m, nullptr, u"2"_s, fb::Value(), fb::Value(), 0);
         }},
        {u"A19NDS_V_OPER_bk"_s, u"карточка кода операции декларации"_s,
         [](TMain_fm& m) {
             auto b = std::make_unique<Holding<TA19NDS_dm>>();
             b->dm = std::make_unique<TA19NDS_dm>(m.dm());
             // firstOrNew works on the operation codes' data set, not on the module's main query.
             firstOrNew(b->dm->qA19NDS_V_OPER());
             auto c = std::make_unique<TA19NDS_V_OPER_bk>(&b->dm->qA19NDS_V_OPER(), u"A19NDS_V_OPER"_s, &m);
             c->adjustSize();
             b->window = c.get();
             b->owned = std::move(c);
             return std::unique_ptr<BuiltWindow>(std::move(b));
         }},
        {u"A15NDS_V_REG_fm"_s, u"коды субъектов Российской Федерации"_s,
         [](TMain_fm& m) { return alone(std::make_unique<TA15NDS_V_REG_fm>(m.dm(), &m, u"77"_s, 2)); }},
        {u"ADR_bk"_s, u"адрес в Российской Федерации (классификатор адресов из каталога [sprav])"_s,
         [](TMain_fm& m) {
             // The card is built over a fixed address and false, then sized to its contents.
             auto c = std::make_unique<TADR_bk>(
                 m.dm(), kladr::Address{u"197701"_s, u"78"_s, {}, u"Сестрорецк"_s, {}, u"Ленина"_s, u"1"_s},
                 false, &m);
             c->adjustSize();
             return alone(std::move(c));
         }},
        {u"sp_KLADR_fm"_s, u"классификатор адресов: города района"_s,
         [](TMain_fm& m) { return classifierList<Tsp_KLADR_fm>(m, 3, u"78000"_s); }},
        {u"sp_STREET_fm"_s, u"классификатор адресов: улицы с индексами"_s,
         [](TMain_fm& m) { return classifierList<Tsp_STREET_fm>(m, 6, u"78000000000"_s); }},
        {u"z_Progr_bk"_s, u"настройки программы"_s,
         [](TMain_fm& m) {
             auto c = std::make_unique<Tz_Progr_bk>(m.dm(), &m);
             c->adjustSize();
             return alone(std::move(c));
         }},
        {u"z_WorkDate_bk"_s, u"рабочая дата"_s,
         [](TMain_fm& m) {
             // The callback does nothing, so a date chosen in the card changes nothing in the main
             // window.
             auto c = std::make_unique<Tz_WorkDate_bk>(
                 m.workDate(), [](const QDate&) {}, &m);
             c->adjustSize();
             return alone(std::move(c));
         }},
        {u"z_Backup_fm"_s, u"резервные копии данных"_s,
         [](TMain_fm& m) {
             // Cleared before the window is shown, like the other flags that end in AtOnce.
             auto w = std::make_unique<Tz_Backup_fm>(m.dm(), &m);
             w->offerCardAtOnce = false;
             return alone(std::move(w));
         }},
        {u"z_Backup_bk"_s, u"создание резервной копии данных"_s,
         [](TMain_fm& m) {
             auto c = std::make_unique<Tz_Backup_bk>(m.dm(), &m);
             c->adjustSize();
             return alone(std::move(c));
         }},
        {u"z_Archive_fm"_s, u"архивные копии программы"_s,
         [](TMain_fm& m) { return alone(std::make_unique<Tz_Archive_fm>(m.dm(), &m)); }},
        {u"z_Archive_bk"_s, u"создание архивной копии программы"_s,
         [](TMain_fm& m) {
             auto c = std::make_unique<Tz_Archive_bk>(m.dm(), &m);
             c->adjustSize();
             return alone(std::move(c));
         }},
        {u"z_Clear_fm"_s, u"удаление данных"_s,
         [](TMain_fm& m) { return alone(std::make_unique<Tz_Clear_fm>(m.dm(), &m)); }},
        {u"z_Summ_fm"_s, u"документы, в которых не сходится \"Сумма\""_s,
         [](TMain_fm& m) {
             auto w = std::make_unique<Tz_Summ_fm>(m.dm(), &m);
             // PlaceBeside positions the window relative to the main window before it is shown.
             w->PlaceBeside(&m);
             return alone(std::move(w));
         }},
        {u"V_OPERA_bk"_s, u"карточка вида операции"_s,
         [](TMain_fm& m) {
             auto b = std::make_unique<Holding<TV_OPERA_dm>>();
             b->dm = std::make_unique<TV_OPERA_dm>(m.dm());
             // The query is opened as is, with no row inserted, so the card shows the first stored
             // row.
             b->dm->q().open();
             auto c = std::make_unique<TV_OPERA_bk>(&b->dm->q(), &m);
             c->adjustSize();
             b->window = c.get();
             b->owned = std::move(c);
             return std::unique_ptr<BuiltWindow>(std::move(b));
         }},
        {u"A19NDS_exp"_s, u"выгрузка декларации в файлы XML (последней в списке)"_s,
         [](TMain_fm& m) {
             // The preparation opens the declaration with the largest NMR, or -1 when there is
             // none.
             return declarationWindow<TA19NDS_exp>(m, [&m](TA19NDS_dm& dm) {
                 fb::Statement st(m.dm().trRead(), u"select max(NMR) from A19NDS"_s);
                 st.open();
                 dm.OpenDeclaration(st.fetch() && !st.isNull(0) ? st.value(0).toInt() : -1);
             });
         }},
    };
    // Built once, after `all`, so the section windows come last in --list.
    static const QList<Window> every = all + declarationSectionWindows();
    return every;
}

QSize parseSize(const QString& text) {
    // Each side takes 2 to 5 digits, with x or X between them: "1000x700" gives QSize(1000, 700),
    // while "5x5" or "1000x" give an invalid QSize.
    static const QRegularExpression rx(u"^(\\d{2,5})[xX](\\d{2,5})$"_s);
    const QRegularExpressionMatch m = rx.match(text);
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

// Written to the error stream whenever the arguments cannot be used.
void usage(QTextStream& err) {
    err << u"Использование: vanor --screenshot ОКНО ФАЙЛ.png [--db ПУТЬ] [--size ШxВ]\n"
           u"               vanor --list   (окна, которые можно снять)\n"_s;
}

} // namespace

// The pairs come out in table order, the same order --list prints.
QList<std::pair<QString, QString>> ScreenshotWindows() {
    QList<std::pair<QString, QString>> out;
    for (const Window& w : windows())
        out.append({w.name, w.what});
    return out;
}

// Only the first entry whose name matches is built; an unknown name gives nullptr.
std::unique_ptr<BuiltWindow> BuildWindow(TMain_fm& main, const QString& name) {
    for (const Window& w : windows())
        if (w.name == name)
            return w.build(main);
    return nullptr;
}

// `built` lives until the function returns, so the window and its data modules are freed only
// after shoot() has grabbed the image. An unknown name gives a null QImage.
QImage RenderScreenshot(TMain_fm& main, const QString& name, const QSize& size) {
    const std::unique_ptr<BuiltWindow> built = BuildWindow(main, name);
    return built ? shoot(built->window, size) : QImage();
}

// The file is static so that it still exists when the offscreen plugin reads it at application
// start; QTemporaryFile removes it when it is destroyed at exit. The screen is 1920 by 1080 at 96
// dpi with a pixel ratio of 1. When the file cannot be opened, plain offscreen is used with its
// default screen.
void UseOffscreenPlatform() {
    // A large screen, so that a window opens at its own size and is never squeezed by the screen's edges.
    static QTemporaryFile screen(QDir::tempPath() + u"/vanor-screen-XXXXXX.json"_s);
    if (screen.open()) {
        screen.write(R"({ "screens": [ { "name": "s1", "x": 0, "y": 0, "width": 1920, "height": 1080,
            "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })");
        screen.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// True when either option appears anywhere in the list, whatever else it holds.
bool IsScreenshotCommand(const QStringList& args) {
    return args.contains(u"--screenshot"_s) || args.contains(u"--list"_s);
}

// Returns 0 on success, 1 when the database or the image fails, and 2 on a usage error.
int ScreenshotCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    // --list wins over any other option and needs no database; names are padded to 12 characters
    // so the descriptions line up.
    if (args.contains(u"--list"_s)) {
        for (const Window& w : windows())
            out << w.name.leftJustified(12) << u"  "_s << w.what << Qt::endl;
        return 0;
    }
    QString name, file, db;
    QSize size;
    // Every word must be one of the options with its values, so `args` must not include the
    // program path. For example, "--screenshot main out.png --size 800x600" sets name, file and
    // size. A repeated option overrides the earlier one; an option lacking its values falls
    // through to usage.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--screenshot"_s && i + 2 < args.size()) {
            name = args[++i];
            file = args[++i];
        } else if (a == u"--db"_s && i + 1 < args.size()) {
            db = args[++i];
        } else if (a == u"--size"_s && i + 1 < args.size()) {
            size = parseSize(args[++i]);
            if (!size.isValid()) {
                err << u"Размер задаётся как ШИРИНАxВЫСОТА, например 1000x700: "_s << args[i] << Qt::endl;
                return 2;
            }
        } else {
            usage(err);
            return 2;
        }
    }
    // --screenshot is the only option that is required.
    if (name.isEmpty() || file.isEmpty()) {
        usage(err);
        return 2;
    }
    // The name is checked before any database is created, so a mistyped window fails at once with
    // 2.
    if (std::none_of(windows().begin(), windows().end(),
                     [&name](const Window& w) { return w.name == name; })) {
        err << u"Нет окна "_s << name << u"; список окон: vanor --list"_s << Qt::endl;
        return 2;
    }
    // Nothing is written beside the program: the log and the temporary files go to a folder of this run.
    QTemporaryDir run;
    // The temporary folder is deleted when `run` is destroyed at return, after the inner block has
    // already destroyed the main window and its connection.
    core::setProgramDir(run.path());
    if (db.isEmpty()) {
        // Without --db, a new embedded database is created in the run's folder; its data subfolder
        // has to exist before creation.
        db = run.filePath(u"data/vanor.fdb"_s);
        QDir().mkpath(QFileInfo(db).path());
        fb::ConnectParams p;
        p.embedded = true;
        p.path = db;
        try {
            core::createDatabase(p);
        } catch (const std::exception& e) {
            err << u"Не удалось создать базу данных: "_s << QString::fromUtf8(e.what()) << Qt::endl;
            return 1;
        }
    } else if (!QFileInfo::exists(db)) {
        err << u"База данных не найдена: "_s << db << Qt::endl;
        return 1;
    }
    QString failure;
    // Errors are captured instead of shown, so a failed connection ends the wait in settle() at
    // once rather than after 30 s.
    core::presenter().showError = [&failure](const QString& m) { failure = m; };
    int rc = 0;
    {
        TMain_fm main;
        // The database path is set before show(), because the first showing runs the connection.
        main.dm().dbFileOverride = QFileInfo(db).absoluteFilePath();
        main.show();
        settle([&] { return main.dm().connected || !failure.isEmpty(); });
        // settle() may have ended on its deadline, so the connection is checked again; the message
        // falls back to the path when nothing was reported.
        if (!main.dm().connected) {
            err << u"База данных не открыта: "_s << (failure.isEmpty() ? db : failure) << Qt::endl;
            rc = 1;
        } else {
            const QImage shot = RenderScreenshot(main, name, size);
            // A null image, from a name that builds nothing, and a failed PNG write are reported
            // alike.
            if (shot.isNull() || !shot.save(file, "PNG")) {
                err << u"Не удалось записать "_s << file << Qt::endl;
                rc = 1;
            } else {
                // The reported height includes the caption strip.
                out << file << u": "_s << shot.width() << u'x' << shot.height() << Qt::endl;
            }
        }
    }
    return rc;
}

} // namespace app
