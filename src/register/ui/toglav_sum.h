#pragma once
#include "register/oglav_list_rules.h"

#include <QDialog>

class QLineEdit;

// The totals of the rows of a book or journal list: per rate the value, the tax and their sum, and the
// totals. Every field is read-only.
class TOGLAV_sum : public QDialog {
    Q_OBJECT
public:
    TOGLAV_sum(const oglav::Totals& totals, QWidget* parent = nullptr);
    // The totals of the rates given, in their order (a declaration's lines have the rates of their form).
    TOGLAV_sum(const oglav::Totals& totals, const QList<oglav::Rate>& rates, QWidget* parent = nullptr);
    // The field of a rate's column ("STO", "NAL" or "SUM") or of a total ("STO_ALL", "NAL_ALL", "SUM_ALL").
    QLineEdit* field(const QString& name) const;
};
