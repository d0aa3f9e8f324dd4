#pragma once
// What a user sees of a window, checked as a list of faults (empty when all is well): no widget drawn over
// another, every caption, title, code, button and key hint whole, every caption on its editor's line.
#include "core/datasetmodel.h"
#include "core/ui/gridcolumnsview.h"
#include "core/ui/nkcaption.h"
#include "core/ui/nkgrid.h"
#include "core/ui/tfmq.h"
#include "core/ui/uimetrics.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace layoutcheck {

using namespace Qt::Literals::StringLiterals;

inline QString nameOf(const QWidget* w) {
    QString n = w->objectName();
    if (auto* c = qobject_cast<const core::TNKCaption*>(w))
        n = u"caption \""_s + c->text() + u'"';
    else if (auto* l = qobject_cast<const QLabel*>(w); l && n.isEmpty())
        n = u"label \""_s + l->text() + u'"';
    else if (auto* b = qobject_cast<const QAbstractButton*>(w); b && n.isEmpty())
        n = u"button \""_s + b->text() + u'"';
    return n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n;
}

// The part of a widget that shows something: a label's text where its alignment puts it, the whole widget
// otherwise.
inline QRect inkRect(const QWidget* w) {
    const QRect g = w->geometry();
    auto* l = qobject_cast<const QLabel*>(w);
    if (!l || l->text().isEmpty() || l->wordWrap() || l->frameShape() != QFrame::NoFrame)
        return g;
    const int tw = std::min(l->fontMetrics().horizontalAdvance(l->text()), g.width());
    const Qt::Alignment a = l->alignment();
    int left = g.left();
    if (a & Qt::AlignRight)
        left = g.right() + 1 - tw;
    else if (a & Qt::AlignHCenter)
        left = g.left() + (g.width() - tw) / 2;
    const int th = std::min(l->fontMetrics().height(), g.height());
    return QRect(left, g.top() + (g.height() - th) / 2, tw, th);
}

// Widgets placed by hand on a card's page or panel: the direct children of every widget that holds captions.
inline QStringList cardFaults(QWidget* window) {
    QStringList faults;
    QList<QWidget*> pages;
    for (auto* cap : window->findChildren<core::TNKCaption*>())
        if (!pages.contains(cap->parentWidget()))
            pages.append(cap->parentWidget());
    for (QWidget* page : pages) {
        if (!page->isVisible())
            continue;
        QList<QWidget*> shown;
        for (QObject* o : page->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible() && !w->isWindow())
                shown.append(w);
        for (int i = 0; i < shown.size(); ++i) {
            const QRect a = inkRect(shown[i]);
            if (!page->rect().contains(shown[i]->geometry()))
                faults.append(nameOf(shown[i]) + u" goes beyond its page"_s);
            for (int j = i + 1; j < shown.size(); ++j)
                if (a.intersects(inkRect(shown[j])))
                    faults.append(nameOf(shown[i]) + u" overlaps "_s + nameOf(shown[j]));
        }
        for (QWidget* w : shown) {
            if (auto* l = qobject_cast<QLabel*>(w);
                l && !l->wordWrap() && !l->text().contains(u'\n') &&
                l->fontMetrics().horizontalAdvance(l->text()) > l->contentsRect().width())
                faults.append(nameOf(w) + u" is cut"_s);
            if (auto* c = qobject_cast<QCheckBox*>(w); c && c->sizeHint().width() > c->width())
                faults.append(nameOf(w) + u" is cut"_s);
            // A caption's text stands on its editor's first line.
            if (auto* cap = qobject_cast<core::TNKCaption*>(w); cap && cap->editor() && cap->Anchor() == 0) {
                const QRect e = cap->editor()->geometry();
                const int line = qobject_cast<QPlainTextEdit*>(cap->editor())
                                     ? e.top() + std::min(e.height(), core::Py(22)) / 2
                                     : e.center().y();
                if (std::abs(inkRect(cap).center().y() - line) > 2)
                    faults.append(nameOf(w) + u" is off its editor's line"_s);
            }
        }
    }
    // A wrapped text, wherever it stands, is as high as its lines need at its width.
    for (auto* l : window->findChildren<QLabel*>())
        if (l->isVisible() && l->wordWrap() && l->heightForWidth(l->width()) > l->height())
            faults.append(nameOf(l) + u" is cut"_s);
    for (auto* b : window->findChildren<QPushButton*>())
        if (b->isVisible() && b->fontMetrics().horizontalAdvance(b->text()) + 8 > b->width())
            faults.append(nameOf(b) + u" is cut"_s);
    return faults;
}

// Every visible column title whole, every fixed column's values whole, the titles shown over the rows.
inline QStringList gridFaults(TNKGrid* g) {
    QStringList faults;
    QHeaderView* h = g->horizontalHeader();
    if (!h->isVisible() || h->geometry().top() < 0 || h->height() < h->fontMetrics().height() ||
        g->viewport()->geometry().top() < h->geometry().bottom())
        faults.append(u"the column titles are not shown"_s);
    const auto* model = g->dataModel();
    for (int c = 0; model && c < model->columnCount(); ++c) {
        if (g->isColumnHidden(c))
            continue;
        const core::GridColumn& col = g->gridColumns().at(c);
        const QString title = col.title.mid(col.title.indexOf(u'|') + 1);
        auto* header = static_cast<TNKGridHeader*>(h);
        if (header->wrappedTitles() ? !header->titleWhole(c)
                                    : h->fontMetrics().horizontalAdvance(title) + 2 * core::TitleTextMargin >
                                          h->sectionSize(c))
            faults.append(u"title \""_s + title + u"\" is cut"_s);
        if (col.width <= 0)
            continue;
        for (int r = 0; r < std::min(model->rowCount(), 200); ++r) {
            const QString text = model->displayText(r, c);
            if (g->fontMetrics().horizontalAdvance(text) + 2 * core::CellTextMargin(g) > h->sectionSize(c)) {
                faults.append(u"\""_s + text + u"\" is cut in column "_s + col.field);
                break;
            }
        }
    }
    return faults;
}

// A list window: its caption, tool buttons and key hints whole, and its grid as above.
inline QStringList listFaults(TfmQ* list) {
    QStringList faults;
    if (list->width() < core::TitleWidth(list->windowTitle()))
        faults.append(u"the caption does not fit the title bar"_s);
    for (auto* b : list->findChildren<QToolButton*>())
        if (b->defaultAction() && b->defaultAction()->isVisible() && !b->isVisible())
            faults.append(nameOf(b) + u" is hidden behind the tool bar's edge"_s);
    for (auto* l : list->p2->findChildren<QLabel*>())
        if (l->isVisible() && l->fontMetrics().horizontalAdvance(l->text()) > l->width())
            faults.append(nameOf(l) + u" is cut"_s);
    faults += gridFaults(list->g);
    return faults;
}

} // namespace layoutcheck
