#pragma once
#include <QAction>
#include <QList>
#include <QMenu>

#include "core/ui/nkactions.h"

#include <functional>

namespace core {

// The print menu of a window, named pmPrint: an action per item (its caption, with its template name as
// data), a separator where an item has no template; choosing an action runs `run` with its item (run by
// RunDropDownMenu once the menu has closed, when it is the one that dropped the menu down). `Item` has
// `caption` and `templateName`.
template <class Item>
QMenu* TemplateMenu(QWidget* owner, const QList<Item>& items, std::function<void(const Item&)> run) {
    auto* menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("pmPrint"));
    for (const Item& item : items) {
        if (item.templateName.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(item.caption);
        a->setData(item.templateName);
        QObject::connect(a, &QAction::triggered, owner, [menu, run, item] {
            if (!DropDownMenuRunning(menu))
                run(item);
        });
    }
    return menu;
}

} // namespace core
