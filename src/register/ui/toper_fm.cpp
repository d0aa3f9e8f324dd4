/*
 * Offers a list of captions, each item storing its code under Qt::UserRole. Activating an item
 * (Enter or a double click) saves the current item's code and accepts the dialog. ChooseCode
 * places the dialog and runs it, returning that code or an empty string when cancelled. ChooseOper
 * builds the rows from the asking name and runs the chooser in one call.
 */
#include "toper_fm.h"

#include "core/ui/dialogs.h"
#include "core/ui/uimetrics.h"
#include "register/oglav_list_rules.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TOper_fm::TOper_fm(const QString& askedWith, QWidget* parent)
    // Every window has its caption: the window system would put the program's file name there.
    : TOper_fm(oglav::ChooserRows(askedWith),
               askedWith == u"ZZ_CLEAR"_s ? u" Удаление данных"_s : u" Новая запись"_s, parent) {}

TOper_fm::TOper_fm(const QList<oglav::ChooserRow>& rows, const QString& caption, QWidget* parent)
    : QDialog(parent) {
    setObjectName(u"Oper_fm"_s);
    setWindowTitle(caption);
    // Never narrower than its caption in the title bar.
    resize(std::max(core::Px(200), core::TitleWidth(windowTitle())), core::Py(300));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(this);
    m_list->setObjectName(u"g"_s);
    for (const oglav::ChooserRow& r : rows) {
        auto* item = new QListWidgetItem(r.caption, m_list);
        item->setData(Qt::UserRole, r.code);
    }
    // The first row is made current, so Enter picks it at once. With no rows nothing is current,
    // and choose() does nothing.
    m_list->setCurrentRow(0);
    v->addWidget(m_list);
    connect(m_list, &QListWidget::itemActivated, this, [this] { choose(); });
}

void TOper_fm::choose() {
    // Without a current item the dialog stays open and m_code keeps its old value.
    if (QListWidgetItem* item = m_list->currentItem()) {
        m_code = item->data(Qt::UserRole).toString();
        accept();
    }
}

QString ChooseCode(TOper_fm& chooser, QWidget* parent) {
    QWidget* main = parent ? parent->window() : nullptr;
    PositionAt(&chooser, 1, main);
    return chooser.exec() == QDialog::Accepted ? chooser.code() : QString();
}

QString ChooseOper(const QString& askedWith, QWidget* parent) {
    // The dialog is parented to the top-level window that holds parent, not to the widget itself.
    TOper_fm f(askedWith, parent ? parent->window() : nullptr);
    return ChooseCode(f, parent);
}
