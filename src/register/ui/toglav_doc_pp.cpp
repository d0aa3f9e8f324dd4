/*
 * Builds the print preview of one invoice. ShowInvoicePrint picks the window class from the form
 * that the template name maps to. That window's FillReport loads the entry numbered nmr into
 * invoice::PrintData and fills the report context from it. A failure while loading is shown as a
 * database error and does not propagate out.
 */
#include "toglav_doc_pp.h"

#include "core/nkdm.h"

TOGLAV_Doc_pp::TOGLAV_Doc_pp(QWidget* owner, const QString& reportName, TNKDm& nk, qint64 nmr)
    : Tpp(owner, reportName), m_nk(nk), m_nmr(nmr) {}

TOGLAV_Doc_pp::~TOGLAV_Doc_pp() = default;

void TOGLAV_Doc_pp::FillReport() {
    try {
        m_data = std::make_unique<invoice::PrintData>(m_nk, m_nmr);
        m_data->fill(context(), reportName());
    } catch (const std::exception& e) {
        m_nk.ShowDBError(e);
    }
}

int ShowInvoicePrint(QWidget* owner, const QString& templateName, TNKDm& nk, qint64 nmr) {
    // A template name that maps to no form falls back to the Sf12 window.
    switch (invoice::FormOf(templateName).value_or(invoice::Form::Sf12)) {
    case invoice::Form::Sf12:
        return ShowReportWindow<TOGLAV_Doc_pp_sf_12>(owner, templateName, nk, nmr);
    case invoice::Form::Sf09:
        return ShowReportWindow<TOGLAV_Doc_pp_sf_09>(owner, templateName, nk, nmr);
    case invoice::Form::Torg12:
        return ShowReportWindow<TOGLAV_Doc_pp_torg_12>(owner, templateName, nk, nmr);
    case invoice::Form::Akt:
        return ShowReportWindow<TOGLAV_Doc_pp_akt>(owner, templateName, nk, nmr);
    case invoice::Form::Schet:
        return ShowReportWindow<TOGLAV_Doc_pp_schet>(owner, templateName, nk, nmr);
    }
    return 0;
}
