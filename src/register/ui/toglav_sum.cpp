/*
 * Shows the totals of a list in a read-only grid: a header row, one row per shown rate with value,
 * tax and sum, then a totals row and a Close button. Each amount field is named by its column
 * prefix and the rate suffix. That naming is what lets field() find it by object name. The
 * one-argument constructor shows all eight rates.
 */
#include "toglav_sum.h"

#include "core/numberinput.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using namespace oglav;

namespace {

QLineEdit* amount(QWidget* parent, const QString& name, core::Money m) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    // The amount fields take no focus, so the keyboard goes straight to the Close button.
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(150);
    e->setText(core::formatNumber(m.toDecimal(), u"### ### ### ### ##0.00"_s));
    return e;
}

} // namespace

TOGLAV_sum::TOGLAV_sum(const Totals& t, QWidget* parent)
    : TOGLAV_sum(t, {R22, R20, R18, R10, R05, R07, R00, RNE}, parent) {}

TOGLAV_sum::TOGLAV_sum(const Totals& t, const QList<Rate>& shown, QWidget* parent) : QDialog(parent) {
    setObjectName(u"OGLAV_sum"_s);
    setWindowTitle(u" Сумма"_s);
    auto* g = new QGridLayout(this);
    const QStringList heads = {u"Стоимость"_s, u"НДС"_s, u"Сумма"_s};
    for (int c = 0; c < 3; ++c)
        g->addWidget(new QLabel(heads[c], this), 0, c + 1, Qt::AlignCenter);
    int row = 1;
    const std::array<std::pair<Rate, QString>, 8> rates = {{{R22, u"22%"_s},
                                                            {R20, u"20%"_s},
                                                            {R18, u"18%"_s},
                                                            {R10, u"10%"_s},
                                                            {R05, u"5%"_s},
                                                            {R07, u"7%"_s},
                                                            {R00, u"0%"_s},
                                                            {RNE, u"Без НДС"_s}}};
    // Rows follow the fixed order of this table; `shown` only filters. Passing {R00, R20} gives
    // the 20% row first and the 0% row second.
    for (const auto& [rate, label] : rates) {
        if (!shown.contains(rate))
            continue;
        // The rate's enum value indexes the per-rate arrays sto, nal and sum.
        const auto i = size_t(rate);
        const QString suffix = RateSuffix(rate);
        g->addWidget(new QLabel(label, this), row, 0);
        g->addWidget(amount(this, u"STO_"_s + suffix, t.sto[i]), row, 1);
        // An untaxed rate leaves its tax cell empty and creates no NAL_ field, so field() returns
        // null for that name.
        if (IsTaxed(rate))
            g->addWidget(amount(this, u"NAL_"_s + suffix, t.nal[i]), row, 2);
        g->addWidget(amount(this, u"SUM_"_s + suffix, t.sum[i]), row, 3);
        // Only shown rates advance the row, so the totals row follows the last shown rate with no
        // gap.
        ++row;
    }
    g->addWidget(new QLabel(u"Всего"_s, this), row, 0);
    g->addWidget(amount(this, u"STO_ALL"_s, t.totalSto), row, 1);
    g->addWidget(amount(this, u"NAL_ALL"_s, t.totalNal), row, 2);
    g->addWidget(amount(this, u"SUM_ALL"_s, t.totalSum), row, 3);
    auto* close = new QPushButton(u"Закрыть"_s, this);
    close->setObjectName(u"bClose"_s);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    g->addWidget(close, row + 1, 3);
}

QLineEdit* TOGLAV_sum::field(const QString& name) const {
    // Returns null when no field of that name exists, for example a rate that was not shown.
    return findChild<QLineEdit*>(name);
}
