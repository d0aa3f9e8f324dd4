/*
 * Holds the program's table of keys, grouped by the place where they work, and builds the help
 * dialog that shows it. ProgramKeys builds the table on its first call and returns that same
 * static object afterwards. KeysBox walks the table, adding a bold heading row that spans both
 * columns for each section and an indented row for each key, and returns the dialog unshown to a
 * caller who then owns it.
 */
#include "keyshelp.h"

#include "core/ui/uimetrics.h"

#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace app {

const QList<KeySection>& ProgramKeys() {
    // A function-local static: it is initialised once, without races, on the first call, and the
    // returned reference stays valid for the rest of the program. The table has five sections.
    static const QList<KeySection> keys = {
        {u"Главное окно"_s,
         {{u"F10, Alt"_s, u"к меню"_s},
          {u"~буква"_s, u"пункт меню (подчеркнутая буква, в любой раскладке)"_s},
          {u"Esc"_s, u"выход из рабочего окна; в главном окне — завершить работу"_s}}},
        {u"Списки"_s,
         {{u"Ent"_s, u"выбрать; в реестре — открыть"_s},
          {u"Ins"_s, u"создать"_s},
          {u"Bs"_s, u"открыть"_s},
          {u"Del"_s, u"удалить (выделенные или текущую)"_s},
          {u"Tb"_s, u"метка, статус"_s},
          {u"^A"_s, u"выделить все"_s},
          {u"← →"_s, u"сдвиг колонок влево и вправо"_s},
          {u"^↑ ^↓"_s, u"вверх и вниз в пределах даты (п/п)"_s},
          {u"~c"_s, u"копия счета-фактуры"_s},
          {u"~s"_s, u"сумма по списку"_s},
          {u"~f"_s, u"фильтр"_s},
          {u"^p"_s, u"печать: меню форм, после печати оно возвращается"_s},
          {u"~b"_s, u"к шапке (номеру) документа"_s},
          {u"буквы, цифры"_s, u"поиск по первой колонке"_s},
          {u"Esc"_s, u"закрыть список; в шапке документа — к строкам"_s}}},
        {u"Карточки"_s,
         {{u"^Ent"_s, u"сохранить, применить"_s},
          {u"Esc"_s, u"отмена; в открытом списке или календаре — закрыть только его"_s},
          {u"Ent, ↓"_s, u"к следующему полю"_s},
          {u"↑"_s, u"к предыдущему полю"_s},
          {u"Ins, F4"_s, u"выбрать из списка, открыть календарь"_s},
          {u"Del"_s, u"очистить поле"_s},
          {u"Пробел"_s, u"НДС начислен / выделен; частичная оплата"_s},
          {u"^p"_s, u"печать"_s}}},
        {u"Поле даты"_s,
         {{u"цифры"_s, u"день, месяц и год по очереди, с точками или без; год из двух цифр — 20xx"_s},
          {u"Bs, Del"_s, u"очистить дату"_s}}},
        {u"Предварительный просмотр"_s,
         {{u"^p"_s, u"печать"_s},
          {u"~p"_s, u"экспорт в PDF"_s},
          {u"~x"_s, u"экспорт в Excel"_s},
          {u"~w"_s, u"экспорт в Word"_s},
          {u"+ −"_s, u"масштаб (цифровая клавиатура)"_s},
          {u"PgUp PgDn Home End"_s, u"страницы"_s},
          {u"Esc"_s, u"закрыть"_s}}},
    };
    return keys;
}

std::unique_ptr<QDialog> KeysBox(QWidget* parent) {
    // The layout, the list and the button are all parented to box, so they are destroyed along
    // with it.
    auto box = std::make_unique<QDialog>(parent);
    box->setObjectName(u"keys"_s);
    box->setWindowTitle(u"  Клавиши"_s);
    auto* v = new QVBoxLayout(box.get());
    auto* list = new QTreeWidget(box.get());
    list->setObjectName(u"g"_s);
    list->setHeaderLabels({u"Клавиша"_s, u"Действие"_s});
    // Headings and keys are all top-level items, so the tree draws no expand markers and nothing
    // can be selected.
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    for (const KeySection& s : ProgramKeys()) {
        auto* head = new QTreeWidgetItem(list, {s.where});
        QFont bold = head->font(0);
        bold.setBold(true);
        head->setFont(0, bold);
        // The heading spans both columns, so a long section title is not cut off at the key
        // column.
        head->setFirstColumnSpanned(true);
        for (const KeyHelp& k : s.keys)
            new QTreeWidgetItem(list, {u"  "_s + k.key, k.what});
    }
    // Column 0 is sized only after every row exists, so the widest key fits, and the action column
    // takes the remaining width.
    list->resizeColumnToContents(0);
    list->header()->setStretchLastSection(true);
    v->addWidget(list);
    auto* close = new QPushButton(u"Закрыть"_s, box.get());
    close->setObjectName(u"bClose"_s);
    QObject::connect(close, &QPushButton::clicked, box.get(), &QDialog::accept);
    v->addWidget(close, 0, Qt::AlignCenter);
    // The 560 × 520 size is passed through core::PxSize, like the other window sizes.
    box->resize(core::PxSize(560, 520));
    return box;
}

} // namespace app
