#pragma once

// Registers the invoice document window as the register's editor of invoices (code Rf) and the correction
// window as that of correction invoices (Rk); the main window calls it once at start-up.
void InstallInvoiceEditors();
