/*
 * Each callback runs its window for the list and the key to copy from, and returns what Run
 * returns.
 */
#include "invoice_editors.h"

#include "toglav_doc_fm.h"
#include "toglav_fm.h"
#include "toglav_kor_fm.h"

void InstallInvoiceEditors() {
    TOGLAV_fm::registerEditor(oglav::Editor::Invoice, [](TOGLAV_fm& list, qint64 copyOf) {
        return TOGLAV_Doc_fm::Run(list, copyOf);
    });
    TOGLAV_fm::registerEditor(oglav::Editor::Correction, [](TOGLAV_fm& list, qint64 copyOf) {
        return TOGLAV_Kor_fm::Run(list, copyOf);
    });
}
