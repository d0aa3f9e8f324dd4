#pragma once
#include "register/invoice_print.h"
#include "report/ui/tpp.h"

#include <memory>

class TNKDm;

// The print windows of one invoice: the preview of a form filled with the entry, its lines and the form's
// variables (invoice::PrintData). The kinds differ by the variables they set; each is its own class, as the
// menu names them.
class TOGLAV_Doc_pp : public Tpp {
    Q_OBJECT
public:
    TOGLAV_Doc_pp(QWidget* owner, const QString& reportName, TNKDm& nk, qint64 nmr);
    ~TOGLAV_Doc_pp() override;

protected:
    void FillReport() override;

private:
    TNKDm& m_nk;
    qint64 m_nmr;
    std::unique_ptr<invoice::PrintData> m_data;
};

// The invoice forms from December 2011 on.
class TOGLAV_Doc_pp_sf_12 : public TOGLAV_Doc_pp {
    Q_OBJECT
public:
    using TOGLAV_Doc_pp::TOGLAV_Doc_pp;
};
// The invoice forms of 2009 and 2010.
class TOGLAV_Doc_pp_sf_09 : public TOGLAV_Doc_pp {
    Q_OBJECT
public:
    using TOGLAV_Doc_pp::TOGLAV_Doc_pp;
};
class TOGLAV_Doc_pp_torg_12 : public TOGLAV_Doc_pp {
    Q_OBJECT
public:
    using TOGLAV_Doc_pp::TOGLAV_Doc_pp;
};
class TOGLAV_Doc_pp_akt : public TOGLAV_Doc_pp {
    Q_OBJECT
public:
    using TOGLAV_Doc_pp::TOGLAV_Doc_pp;
};
class TOGLAV_Doc_pp_schet : public TOGLAV_Doc_pp {
    Q_OBJECT
public:
    using TOGLAV_Doc_pp::TOGLAV_Doc_pp;
};

// Shows the print window of the template's kind for the entry; returns its result.
int ShowInvoicePrint(QWidget* owner, const QString& templateName, TNKDm& nk, qint64 nmr);
