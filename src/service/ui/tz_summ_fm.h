#pragma once
#include "core/ui/tfmq.h"
#include "report/ui/tpp.h"

class QToolButton;
class Tz_Summ_dm;

// The documents whose "Сумма" does not add up, as ZZ_SUMM lists them; Ctrl+P prints the list ("zz_summ").
class Tz_Summ_fm : public TfmQ {
    Q_OBJECT
public:
    Tz_Summ_fm(TNKDm& nk, QWidget* parent);
    QToolButton* tbPrn;
    QMenu* pmPrint;
    QAction* aPrn;
    Tz_Summ_dm& summ() const;
    // Beside the main window's right edge, as tall as its client area allows.
    void PlaceBeside(QWidget* main);

private:
    void PrintList();
};

// The print window of the list: the rows of the sum check as frxZZ_SUMM.
class Tz_Summ_pp : public Tpp {
    Q_OBJECT
public:
    Tz_Summ_pp(QWidget* owner, const QString& reportName, const Tz_Summ_dm& summ);

protected:
    void FillReport() override;

private:
    const Tz_Summ_dm& m_summ;
};
