#pragma once
#include "register/oglav_list_rules.h"
#include "register/oglav_pp.h"
#include "report/ui/tpp.h"

#include <memory>

class TNKDm;
class TOGLAV_fm;

// The print window of a book, a journal or the invoice list: on creation it opens the print data module
// of its template with the parameters, hands its report data sets and variables to the template and
// shows the preview; closing it frees the data module.
class TOGLAV_pp : public Tpp {
    Q_OBJECT
public:
    TOGLAV_pp(QWidget* owner, const QString& reportName, TNKDm& nk, const oglav::pp::PrintParams& params);
    ~TOGLAV_pp() override;
    const TOGLAV_pp_Print* printData() const { return m_print.get(); }

protected:
    void FillReport() override;

private:
    TNKDm& m_nk;
    oglav::pp::PrintParams m_params;
    std::unique_ptr<TOGLAV_pp_Print> m_print;
};

class TOGLAV_pp_KNIGA : public TOGLAV_pp {
    Q_OBJECT
public:
    using TOGLAV_pp::TOGLAV_pp;
};

class TOGLAV_pp_JURNA : public TOGLAV_pp {
    Q_OBJECT
public:
    using TOGLAV_pp::TOGLAV_pp;
};

class TOGLAV_pp_SF_LST : public TOGLAV_pp {
    Q_OBJECT
public:
    using TOGLAV_pp::TOGLAV_pp;
};

// Runs an item of the register window's print menu: the parameter card of its template (none for the
// invoice list), then the print window.
void RunRegisterPrint(TNKDm& nk, TOGLAV_fm& list, const oglav::PrintItem& item);
// Makes the register windows' print menus print (TOGLAV_fm::printHook); called once at start-up.
void InstallRegisterPrinting(TNKDm& nk);
