/*
 * Connects the declaration window to the editors of sections 1 to 7, and builds single section
 * windows with their own data for SectionWindows(). InstallDeclarationSections registers a runner
 * for each section code. A runner opens either a card or a block list as a modal dialog over the
 * declaration window. MakeSectionWindow first makes a data module for the form that the name asks
 * for. It then finds or creates a declaration, opens it, and for a block card opens that section's
 * blocks on the declaration so a row is current before the card is built. The returned
 * SectionWindow owns both the module and the window.
 */
#include "a19nds_install.h"

#include "a19nds_sections.h"
#include "ta19nds010_bk.h"
#include "ta19nds020.h"
#include "ta19nds030_bk.h"
#include "ta19nds031.h"
#include "ta19nds032.h"
#include "ta19nds_doc.h"

#include "core/appenv.h"
#include "core/clearfields.h"
#include "core/nkdm.h"
#include "declaration/decl_form.h"
#include "declaration/ta19nds_dm.h"
#include "fb/statement.h"

using namespace Qt::Literals::StringLiterals;

namespace decl::ui {

namespace {

// The list lives on the stack: exec blocks until the user closes it, and the list is destroyed
// before the runner returns. The declaration key goes straight to the list's constructor.
template <class W> void runList(TA19NDS_doc& window, TA19NDS_dm& dm, qint64 nmr) {
    W fm(dm, nmr, &window);
    fm.exec();
}

// The declaration key is ignored: the card is built from the data module alone.
template <class C> void runCard(TA19NDS_doc& window, TA19NDS_dm& dm, qint64) {
    C card(dm, &window);
    card.exec();
}

} // namespace

// Codes 010 and 030 open a card; every other code opens a block list that receives the declaration
// key.
void InstallDeclarationSections() {
    TA19NDS_doc::RegisterSectionEditor(u"010"_s, runCard<TA19NDS010_bk>);
    TA19NDS_doc::RegisterSectionEditor(u"020"_s, runList<TA19NDS020_fm>);
    TA19NDS_doc::RegisterSectionEditor(u"030"_s, runCard<TA19NDS030_bk>);
    TA19NDS_doc::RegisterSectionEditor(u"031"_s, runList<TA19NDS031_fm>);
    TA19NDS_doc::RegisterSectionEditor(u"032"_s, runList<TA19NDS032_fm>);
    TA19NDS_doc::RegisterSectionEditor(u"040"_s, runList<TA19NDS040_fm>);
    TA19NDS_doc::RegisterSectionEditor(u"050"_s, runList<TA19NDS050_fm>);
    TA19NDS_doc::RegisterSectionEditor(u"060"_s, runList<TA19NDS060_fm>);
    TA19NDS_doc::RegisterSectionEditor(u"070"_s, runList<TA19NDS070_fm>);
}

// Each pair is an object name and a caption. The A15 and A17 names are mapped onto the A19 classes
// by MakeSectionWindow.
QList<std::pair<QString, QString>> SectionWindows() {
    return {
        {u"A19NDS010_bk"_s, u"декларация: раздел 1"_s},
        {u"A19NDS020_fm"_s, u"декларация: раздел 2, налоговый агент"_s},
        {u"A19NDS020_bk"_s, u"декларация: раздел 2, налогоплательщик - продавец"_s},
        {u"A19NDS030_bk"_s, u"декларация: раздел 3"_s},
        {u"A19NDS031_fm"_s, u"декларация: раздел 3.1, объекты недвижимости"_s},
        {u"A19NDS031_bk"_s, u"декларация: раздел 3.1, карточка объекта"_s},
        {u"A19NDS032_fm"_s, u"декларация: раздел 3.2, подразделения иностранной организации"_s},
        {u"A19NDS032_bk"_s, u"декларация: раздел 3.2, карточка операции"_s},
        {u"A19NDS040_fm"_s, u"декларация: раздел 4"_s},
        {u"A19NDS040_bk"_s, u"декларация: раздел 4, карточка операции"_s},
        {u"A19NDS050_fm"_s, u"декларация: раздел 5"_s},
        {u"A19NDS050_bk"_s, u"декларация: раздел 5, карточка периода"_s},
        {u"A19NDS050A_bk"_s, u"декларация: раздел 5, карточка операции"_s},
        {u"A19NDS060_fm"_s, u"декларация: раздел 6"_s},
        {u"A19NDS060_bk"_s, u"декларация: раздел 6, карточка операции"_s},
        {u"A19NDS070_fm"_s, u"декларация: раздел 7"_s},
        {u"A19NDS070_bk"_s, u"декларация: раздел 7, карточка операции"_s},
        {u"A15NDS030_bk"_s, u"декларация 2015 - 2016 годов: раздел 3"_s},
        {u"A17NDS030_bk"_s, u"декларация 2017 - 2018 годов: раздел 3"_s},
        {u"A15NDS031_fm"_s, u"декларация 2015 - 2016 годов: раздел 3.1 с адресами объектов"_s},
        {u"A15NDS031_bk"_s, u"декларация 2015 - 2016 годов: карточка объекта недвижимости с адресом"_s},
        {u"A17NDS031_fm"_s, u"декларация 2017 - 2018 годов: раздел 3.1"_s},
        {u"A17NDS031_bk"_s, u"декларация 2017 - 2018 годов: карточка объекта основного средства"_s},
    };
}

// The window is destroyed first, while the data module that its editors are bound to still exists.
SectionWindow::~SectionWindow() {
    window.reset();
    dm.reset();
}

namespace {

// The first declaration of the database in the data module's form (of the year, when one is named); a new one
// for the work date's quarter when there is none.
qint64 someDeclaration(TNKDm& nk, TA19NDS_dm& dm, const QString& year = QString()) {
    {
        // The query text goes through the form's Sql, so it is run for the module's form. The
        // optional GOD filter restricts the search to one year.
        fb::Statement st(
            nk.trRead(),
            dm.form().Sql(year.isEmpty() ? u"select first 1 NMR from A19NDS order by NMR"_s
                                         : u"select first 1 NMR from A19NDS where GOD = :Y order by NMR"_s));
        if (!year.isEmpty())
            st.set(u"Y"_s, year);
        st.open();
        // A declaration was found: its key is returned and nothing is created.
        if (st.fetch())
            return st.value(0).toInt();
    }
    // No declaration was found, so one is made for the work date. Without a named year, the year
    // is clamped to 2019–2024, and the period is "2" followed by the quarter. Example: a work date
    // in May 2026 gives year "2024" and period "2" + ((5−1)/3+1) = "22".
    const QDate d = core::workDate();
    dm.InsertNew(year.isEmpty() ? QString::number(std::clamp(d.year(), 2019, 2024)) : year,
                 u"2"_s + QString::number((d.month() - 1) / 3 + 1), d);
    dm.NewRowStep();
    // The key is read from the new row before post, once NewRowStep has run.
    const qint64 nmr = dm.qA19NDS().value(u"NMR"_s).toInt();
    dm.qA19NDS().post();
    return nmr;
}

// The blocks of the declaration on their first row, or a new cleared one for the declaration.
void firstBlock(TNKDm& nk, fb::DataSet& ds, const QString& key, const QString& owner,
                const fb::Value& ownerKey) {
    // The set is opened only when it is closed. Callers close it first, so it reopens with the
    // parameter they just set.
    if (!ds.isOpen())
        ds.open();
    // There is at least one block: the set stays on the first row it opened on.
    if (!ds.isEmpty())
        return;
    // There is no block: a cleared row is inserted and left in Insert state, unposted. Its key
    // comes from NewNMR and its owner column from the caller.
    ds.insert();
    core::ClearFields(ds);
    ds.setValue(key, nk.NewNMR());
    ds.setValue(owner, ownerKey);
}

// With chooseAtOnce off, a new row is shown as it is and no chooser opens first. adjustSize gives
// the card its laid-out size before it is shown.
template <class C> std::unique_ptr<QWidget> blockCard(TA19NDS_dm& dm, QWidget* main) {
    auto c = std::make_unique<C>(dm, main);
    c->chooseAtOnce = false;
    c->adjustSize();
    return c;
}

} // namespace

std::unique_ptr<SectionWindow> MakeSectionWindow(TNKDm& nk, QWidget* main, const QString& given) {
    auto w = std::make_unique<SectionWindow>();
    // The windows of the 2015–2018 form go by the layout of their years: A15 for 2015–2016, A17 for
    // 2017–2018.
    const bool earlier = given.startsWith(u"A15"_s) || given.startsWith(u"A17"_s);
    // Example: "A17NDS031_bk" becomes "A19NDS031_bk", and its module uses Form2015.
    const QString name = earlier ? u"A19"_s + given.mid(3) : given;
    w->dm = MakeDeclarationModule(nk, earlier ? Form2015() : Form2019());
    TA19NDS_dm& dm = *w->dm;
    // The year is "2016" for A15 names, "2017" for A17 names, and any year for A19 names.
    const qint64 nmr = someDeclaration(nk, dm,
                                       !earlier                     ? QString()
                                       : given.startsWith(u"A15"_s) ? u"2016"_s
                                                                    : u"2017"_s);
    dm.OpenDeclaration(nmr);
    // Each block set is closed, given the declaration key as NMR_, and then reopened or filled by
    // firstBlock.
    const auto blocks = [&](fb::DataSet& ds, const QString& key) {
        ds.close();
        ds.setParam(u"NMR_"_s, nmr);
        firstBlock(nk, ds, key, u"NMR"_s, nmr);
    };
    // Section 1 and 3 cards take only the module; lists also take the declaration key.
    if (name == u"A19NDS010_bk"_s)
        w->window = std::make_unique<TA19NDS010_bk>(dm, main);
    else if (name == u"A19NDS030_bk"_s)
        w->window = std::make_unique<TA19NDS030_bk>(dm, main);
    else if (name == u"A19NDS020_fm"_s)
        w->window = std::make_unique<TA19NDS020_fm>(dm, nmr, main);
    else if (name == u"A19NDS031_fm"_s)
        w->window = std::make_unique<TA19NDS031_fm>(dm, nmr, main);
    else if (name == u"A19NDS032_fm"_s)
        w->window = std::make_unique<TA19NDS032_fm>(dm, nmr, main);
    else if (name == u"A19NDS040_fm"_s)
        w->window = std::make_unique<TA19NDS040_fm>(dm, nmr, main);
    else if (name == u"A19NDS050_fm"_s)
        w->window = std::make_unique<TA19NDS050_fm>(dm, nmr, main);
    else if (name == u"A19NDS060_fm"_s)
        w->window = std::make_unique<TA19NDS060_fm>(dm, nmr, main);
    else if (name == u"A19NDS070_fm"_s)
        w->window = std::make_unique<TA19NDS070_fm>(dm, nmr, main);
    else if (name == u"A19NDS020_bk"_s) {
        blocks(dm.qA19NDSA(), u"NMA"_s);
        w->window = blockCard<TA19NDS020_bk>(dm, main);
    } else if (name == u"A19NDS031_bk"_s) {
        blocks(dm.qA19NDSB(), u"NMB"_s);
        w->window = blockCard<TA19NDS031_bk>(dm, main);
    } else if (name == u"A19NDS032_bk"_s) {
        blocks(dm.qA19NDSC(), u"NMC"_s);
        w->window = blockCard<TA19NDS032_bk>(dm, main);
    } else if (name == u"A19NDS040_bk"_s) {
        blocks(dm.qA19NDSD(), u"NMD"_s);
        w->window = blockCard<TA19NDS040_bk>(dm, main);
    } else if (name == u"A19NDS050_bk"_s) {
        blocks(dm.qA19NDSE(), u"NME"_s);
        w->window = blockCard<TA19NDS050_bk>(dm, main);
    } else if (name == u"A19NDS050A_bk"_s) {
        // Section 5 operations depend on a period, not on the declaration. MAS_NME is set to −1,
        // and a new row gets an empty fb::Value as its NME.
        fb::DataSet& ea = dm.qA19NDSEA();
        ea.close();
        ea.setParam(u"MAS_NME"_s, qint64(-1));
        firstBlock(nk, ea, u"NMA"_s, u"NME"_s, fb::Value());
        w->window = blockCard<TA19NDS050A_bk>(dm, main);
    } else if (name == u"A19NDS060_bk"_s) {
        blocks(dm.qA19NDSF(), u"NMF"_s);
        w->window = blockCard<TA19NDS060_bk>(dm, main);
    } else if (name == u"A19NDS070_bk"_s) {
        blocks(dm.qA19NDSG(), u"NMG"_s);
        w->window = blockCard<TA19NDS070_bk>(dm, main);
    } else {
        // For an unknown name, w and the module made for it are destroyed. A declaration that
        // someDeclaration posted stays in the database.
        return nullptr;
    }
    return w;
}

} // namespace decl::ui
