/*
 * Builds the card dialog: a client area pBlank sits above a bottom strip with Preview and Settings
 * on the left and Save and Cancel on the right. Each button triggers a window-wide action made by
 * AddButtonAction, and the flags hide buttons and disable their actions. Save posts through
 * PostOrReport and accepts. Cancel cancels the data set. m_closing, set before the dialog closes,
 * keeps reject and closeEvent from cancelling a second time.
 */
#include "tbk.h"

#include "core/nkdm.h"
#include "core/ui/dialogs.h"
#include "core/ui/nkactions.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkeditEh.h"
#include "core/ui/uimetrics.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

Tbk::Tbk(fb::DataSet* ds, int flags, QWidget* parent) : Tfm(parent), m_ds(ds), m_flags(flags) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    m_source = new DataLinks(this);
    m_source->setDataSet(ds);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    pBlank = new QWidget(this);
    pBlank->setObjectName(u"pBlank"_s);
    v->addWidget(pBlank, 1);
    pBottom = new QWidget(this);
    pBottom->setObjectName(u"pBottom"_s);
    v->addWidget(pBottom);
    auto* h = new QHBoxLayout(pBottom);
    pLeft = new QWidget(pBottom);
    pRight = new QWidget(pBottom);
    h->addWidget(pLeft);
    h->addStretch();
    h->addWidget(pRight);
    auto* hl = new QHBoxLayout(pLeft);
    auto* hr = new QHBoxLayout(pRight);
    hl->setContentsMargins(0, 0, 0, 0);
    hr->setContentsMargins(0, 0, 0, 0);
    auto button = [](QWidget* parent, const QString& name, QHBoxLayout* layout) {
        auto* b = new QPushButton(parent);
        b->setObjectName(name);
        b->setFixedSize(core::PxSize(81, 27));
        b->setAutoDefault(false);
        layout->addWidget(b);
        return b;
    };
    bPreview = button(pLeft, u"bPreview"_s, hl);
    bNastr = button(pLeft, u"bNastr"_s, hl);
    bSave = button(pRight, u"bSave"_s, hr);
    bCancel = button(pRight, u"bCancel"_s, hr);

    // The first flag in this order names the button: fApply | fCreate gives "Применить", and no
    // such flag keeps "Сохранить".
    const QString saveCaption = (flags & fSave)     ? u"Сохранить"_s
                                : (flags & fApply)  ? u"Применить"_s
                                : (flags & fCreate) ? u"Создать"_s
                                : (flags & fLoad)   ? u"Загрузить"_s
                                                    : u"Сохранить"_s;
    aPreview =
        AddButtonAction(bPreview, QKeySequence(Qt::CTRL | Qt::Key_P), u"Печать"_s, [this] { Print(); });
    aNastr =
        AddButtonAction(bNastr, QKeySequence(Qt::CTRL | Qt::Key_N), u"Настройки"_s, [this] { Settings(); });
    aSave = AddButtonAction(bSave, QKeySequence(Qt::CTRL | Qt::Key_Return), saveCaption, [this] { Save(); });
    // Ctrl with either the main Return key or the keypad Enter saves.
    aSave->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    aCancel = AddButtonAction(bCancel, QKeySequence(Qt::Key_Escape),
                              (flags & fClose) ? u"Закрыть"_s : u"Отмена"_s, [this] { Cancel(); });

    auto hide = [](QPushButton* b, QAction* a) {
        b->hide();
        // Disabling the action also keeps the shortcut of the hidden button from firing.
        a->setEnabled(false);
    };
    if (!(flags & fPrint))
        hide(bPreview, aPreview);
    if (!(flags & fSettings))
        hide(bNastr, aNastr);
    if (!(flags & (fSave | fApply | fCreate | fLoad)))
        hide(bSave, aSave);
    if (!(flags & (fCancel | fClose)))
        bCancel->hide(); // Esc keeps working: the action stays enabled
}

QAction* Tbk::AddButtonAction(QPushButton* button, const QKeySequence& shortcut, const QString& caption,
                              std::function<void()> handler) {
    auto* a = new QAction(this);
    // A window shortcut fires from whichever editor of the card has the focus.
    a->setShortcutContext(Qt::WindowShortcut);
    core::BindAction(nullptr, shortcut, a, caption, nullptr, std::move(handler), this);
    button->setText(caption);
    button->setToolTip(caption);
    // The caption stays whole whatever the font: a button grows past its size when it must.
    const int need = button->fontMetrics().horizontalAdvance(caption) + core::Px(16);
    if (need > button->width())
        button->setFixedWidth(need);
    connect(button, &QPushButton::clicked, a, &QAction::trigger);
    // The property lets Tfm::eventFilter move the focus between the card buttons with the arrows.
    button->setProperty("arrowNavigation", true);
    button->installEventFilter(this);
    return a;
}

QTabWidget* Tbk::AddPages(const QStringList& titles, const QSize& minSize) {
    // pBlank gets its layout here, so call this once per card.
    auto* v = new QVBoxLayout(pBlank);
    auto* pc = new QTabWidget(pBlank);
    pc->setObjectName(u"pc"_s);
    v->addWidget(pc);
    for (const QString& t : titles) {
        auto* w = new QWidget(pc);
        w->setMinimumSize(core::PxSize(minSize.width(), minSize.height()));
        pc->addTab(w, t);
    }
    return pc;
}

void Tbk::showEvent(QShowEvent* e) {
    Tfm::showEvent(e);
    // InitNew runs only for a row being inserted, and it runs before the refresh so the editors
    // show the new row's defaults.
    if (m_ds && m_ds->state() == fb::DataSet::Insert)
        InitNew();
    m_source->refresh();
}

void Tbk::Save() {
    if (!PostOrReport())
        return;
    // Set before accept, so a later reject or closeEvent does not cancel the posted row.
    m_closing = true;
    accept();
}

void Tbk::Cancel() {
    if (m_ds)
        m_ds->cancel();
    m_closing = true;
    // Calls QDialog::reject, not the override, so the call does not loop back into Cancel.
    QDialog::reject();
}

bool Tbk::PostOrReport() {
    // Nothing to post (no data set, or a state other than Edit or Insert) counts as success.
    if (!m_ds || (m_ds->state() != fb::DataSet::Edit && m_ds->state() != fb::DataSet::Insert))
        return true;
    try {
        m_ds->post();
        return true;
    } catch (const fb::Error& e) {
        // uniqueConstraint wins; otherwise a uniqueTable of "CLIENT" gives "UNQ$CLIENT", which is
        // looked for case-insensitively in the engine's message. With neither set, every error is
        // shown as is.
        const QString marker = !uniqueConstraint.isEmpty() ? uniqueConstraint
                               : !uniqueTable.isEmpty()    ? u"UNQ$"_s + uniqueTable
                                                           : QString();
        if (!marker.isEmpty() && e.text().contains(marker, Qt::CaseInsensitive)) {
            ShowCancel(this, QString(), u"Повтор"_s, DuplicateDetail());
            if (keyEditor)
                keyEditor->setFocus();
        } else {
            ShowError(e.text());
        }
    }
    return false;
}

QString Tbk::DuplicateDetail() const {
    // Only a TNKEditEh key editor with a caption yields a detail: caption "Код" and text " 12 "
    // give Код "12" уже есть.
    auto* e = qobject_cast<core::TNKEditEh*>(keyEditor);
    if (!e || e->Caption()->text().isEmpty())
        return QString();
    return e->Caption()->text() + u" \""_s + e->text().trimmed() + u"\" уже есть"_s;
}

void Tbk::reject() {
    // Esc and the close button go through Cancel, so an edit is never left open.
    if (!m_closing)
        Cancel();
}

void Tbk::closeEvent(QCloseEvent* e) {
    // Closing while the row is still being edited or inserted cancels the row first.
    if (!m_closing && m_ds && (m_ds->state() == fb::DataSet::Edit || m_ds->state() == fb::DataSet::Insert)) {
        Cancel();
    }
    Tfm::closeEvent(e);
}
